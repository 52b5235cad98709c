#!/usr/bin/env python3
# Writes dates_xlwt.xls with xlwt: date cells in several display formats, text that looks like
# dates, and numbers beside them. Run once by hand; the tests read the committed file.
import datetime
import os

import xlwt

os.chdir(os.path.dirname(os.path.abspath(__file__)))
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Лист1")
sheet.write(0, 5, "Центр подготовки")
rows = [
    ("Сидоров", datetime.date(1988, 2, 29), "M/D/YY", "01.12.2023", datetime.date(2023, 12, 1), "DD.MM.YYYY"),
    ("Кузнецова", datetime.date(1975, 11, 3), "D MMMM YYYY", "3 ноября 1975", datetime.date(2024, 1, 31), "YYYY-MM-DD"),
    ("Орлов", datetime.datetime(2000, 7, 4, 18, 5), "MM/DD/YYYY HH:MM", "7/4/2000", datetime.date(2019, 9, 2), "DDDD, D MMM YY"),
]
for i, (surname, birth, birthFormat, text, finish, finishFormat) in enumerate(rows):
    row = 3 + i
    sheet.write(row, 0, surname)
    sheet.write(row, 4, birth, xlwt.easyxf(num_format_str=birthFormat))
    sheet.write(row, 8, text)
    sheet.write(row, 9, finish, xlwt.easyxf(num_format_str=finishFormat))
sheet.write(3, 5, 0.75, xlwt.easyxf(num_format_str="HH:MM"))
sheet.write(3, 6, 1234.5, xlwt.easyxf(num_format_str="#,##0.00"))
book.save("dates_xlwt.xls")
