// A training record the card would store twice: the course key refuses it, and the framework's
// message then names the course the card already holds instead of the server's text.
#pragma once

#include "platform/rtl/Exceptions.h"

class TDataModule2;
class TDataSet;

// Puts the reason into E when the record Edu is posting repeats a course stored already (same
// person, institution, kind and end date, a missing end date and day 0 alike); leaves E as it is
// otherwise.
void ExplainRefusedCourse(TDataSet* Edu, EDatabaseError& E);

// The data module's training records explain their refused posts.
void ExplainRefusedCourses(TDataModule2* Module);
