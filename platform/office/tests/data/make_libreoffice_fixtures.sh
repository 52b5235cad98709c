#!/bin/sh
# Writes the .xls fixtures a spreadsheet program made from the flat documents beside this script.
# Run once by hand where LibreOffice is installed; the tests read the committed .xls files.
set -e
cd "$(dirname "$0")"
for source in *.fods; do
  soffice --headless --convert-to xls --outdir . "$source"
done
