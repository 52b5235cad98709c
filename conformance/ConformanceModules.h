// The start-up of every library whose classes the class-wide checks walk.
#pragma once

void RegisterConformanceModules();
