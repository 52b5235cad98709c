/*
 * Fills a database with generated reference lists, a tree of territories and bodies, training
 * contracts and people, drawing the random parts from one seeded generator. The lists and the tree
 * are inserted first, because people and contracts refer to them by key; people and trainings are
 * gathered in a TDemoPeopleRows and sent at the end. Keys of the lists are not read back: the code
 * counts on list entries being numbered from 1 in the order of the arrays, so those tables must be
 * empty beforehand. The demo file is made by deleting the old one, creating the schema and then
 * running the same generator.
 */
#include "db/DemoData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "db/DemoPeopleRows.h"
#include "db/MaintenanceConnection.h"
#include "db/Schema.h"
#include "platform/ado/DbDriver.h"
#include "platform/rtl/DateTime.h"

namespace {

// A man's name with the patronymics his son and his daughter get from it. The patronymic lists are
// therefore as long as the list of male names.
struct MaleName {
  const char* name;
  const char* patronymicMale;
  const char* patronymicFemale;
};

// The source is UTF-8 and the texts go through Utf8ToString, so new entries must be UTF-8 as well.
const MaleName kMaleNames[] = {
    {"Александр", "Александрович", "Александровна"},
    {"Алексей", "Алексеевич", "Алексеевна"},
    {"Анатолий", "Анатольевич", "Анатольевна"},
    {"Андрей", "Андреевич", "Андреевна"},
    {"Антон", "Антонович", "Антоновна"},
    {"Борис", "Борисович", "Борисовна"},
    {"Вадим", "Вадимович", "Вадимовна"},
    {"Валентин", "Валентинович", "Валентиновна"},
    {"Валерий", "Валерьевич", "Валерьевна"},
    {"Василий", "Васильевич", "Васильевна"},
    {"Виктор", "Викторович", "Викторовна"},
    {"Виталий", "Витальевич", "Витальевна"},
    {"Владимир", "Владимирович", "Владимировна"},
    {"Вячеслав", "Вячеславович", "Вячеславовна"},
    {"Геннадий", "Геннадьевич", "Геннадьевна"},
    {"Георгий", "Георгиевич", "Георгиевна"},
    {"Григорий", "Григорьевич", "Григорьевна"},
    {"Денис", "Денисович", "Денисовна"},
    {"Дмитрий", "Дмитриевич", "Дмитриевна"},
    {"Евгений", "Евгеньевич", "Евгеньевна"},
    {"Егор", "Егорович", "Егоровна"},
    {"Иван", "Иванович", "Ивановна"},
    {"Игорь", "Игоревич", "Игоревна"},
    {"Илья", "Ильич", "Ильинична"},
    {"Кирилл", "Кириллович", "Кирилловна"},
    {"Константин", "Константинович", "Константиновна"},
    {"Леонид", "Леонидович", "Леонидовна"},
    {"Максим", "Максимович", "Максимовна"},
    {"Михаил", "Михайлович", "Михайловна"},
    {"Николай", "Николаевич", "Николаевна"},
    {"Олег", "Олегович", "Олеговна"},
    {"Павел", "Павлович", "Павловна"},
    {"Пётр", "Петрович", "Петровна"},
    {"Роман", "Романович", "Романовна"},
    {"Сергей", "Сергеевич", "Сергеевна"},
    {"Станислав", "Станиславович", "Станиславовна"},
    {"Степан", "Степанович", "Степановна"},
    {"Юрий", "Юрьевич", "Юрьевна"},
    {"Ярослав", "Ярославович", "Ярославовна"},
    {"Фёдор", "Фёдорович", "Фёдоровна"},
};

// This list may differ in length from the male names, since its size is taken separately where a
// first name is drawn.
const char* const kFemaleNames[] = {
    "Александра", "Алла",    "Анастасия", "Анна",   "Валентина", "Валерия",   "Вера",     "Виктория",
    "Галина",     "Дарья",   "Екатерина", "Елена",  "Жанна",     "Зоя",       "Ирина",    "Карина",
    "Ксения",     "Лариса",  "Лидия",     "Любовь", "Людмила",   "Маргарита", "Марина",   "Мария",
    "Надежда",    "Наталья", "Нина",      "Оксана", "Ольга",     "Полина",    "Светлана", "Софья",
    "Тамара",     "Татьяна", "Юлия",      "Яна",    "Алёна",     "Евгения",   "Кристина", "Эльвира",
};

// Masculine forms only; FemaleSurname derives the feminine ones, so a new entry needs an ending it
// knows or one that is the same for both sexes.
const char* const kSurnames[] = {
    "Иванов",      "Смирнов",   "Кузнецов",   "Попов",      "Васильев", "Петров",     "Соколов",
    "Михайлов",    "Новиков",   "Фёдоров",    "Морозов",    "Волков",   "Алексеев",   "Лебедев",
    "Семёнов",     "Егоров",    "Павлов",     "Козлов",     "Степанов", "Николаев",   "Орлов",
    "Андреев",     "Макаров",   "Никитин",    "Захаров",    "Зайцев",   "Соловьёв",   "Борисов",
    "Яковлев",     "Григорьев", "Романов",    "Воробьёв",   "Сергеев",  "Кузьмин",    "Фролов",
    "Александров", "Дмитриев",  "Королёв",    "Гусев",      "Киселёв",  "Ильин",      "Максимов",
    "Поляков",     "Сорокин",   "Виноградов", "Ковалёв",    "Белов",    "Медведев",   "Антонов",
    "Тарасов",     "Жуков",     "Баранов",    "Филиппов",   "Комаров",  "Давыдов",    "Беляев",
    "Герасимов",   "Богданов",  "Осипов",     "Сидоров",    "Матвеев",  "Титов",      "Марков",
    "Миронов",     "Крылов",    "Куликов",    "Карпов",     "Власов",   "Мельников",  "Денисов",
    "Гаврилов",    "Тихонов",   "Казаков",    "Афанасьев",  "Данилов",  "Савельев",   "Тимофеев",
    "Фомин",       "Чернов",    "Абрамов",    "Мартынов",   "Ефимов",   "Федотов",    "Щербаков",
    "Назаров",     "Калинин",   "Исаев",      "Чернышёв",   "Быков",    "Маслов",     "Родионов",
    "Коновалов",   "Лазарев",   "Воронин",    "Климов",     "Филатов",  "Пономарёв",  "Голубев",
    "Кудрявцев",   "Прохоров",  "Наумов",     "Потапов",    "Журавлёв", "Овчинников", "Трофимов",
    "Леонов",      "Соболев",   "Ермаков",    "Колесников", "Гончаров", "Емельянов",  "Никифоров",
    "Грачёв",      "Котов",     "Гришин",     "Ефремов",    "Архипов",  "Громов",     "Кириллов",
    "Малышев",     "Панов",     "Моисеев",    "Румянцев",   "Акимов",   "Кондратьев", "Бирюков",
    "Горбунов",    "Анисимов",  "Ерёмин",     "Тихомиров",  "Галкин",   "Лукьянов",   "Михеев",
    "Скворцов",    "Юдин",      "Белоусов",   "Нестеров",   "Симонов",  "Прокофьев",  "Харитонов",
    "Князев",      "Цветков",   "Левин",      "Митрофанов", "Воронцов", "Аксёнов",    "Софронов",
    "Мальцев",     "Логинов",   "Горшков",    "Савин",      "Краснов",  "Майоров",    "Демидов",
    "Елисеев",     "Рыбаков",   "Сафонов",    "Плотников",  "Дёмин",    "Хохлов",     "Жданов",
    "Руденко",     "Шевченко",  "Бондаренко", "Черных",     "Долгих",   "Островский", "Вишневский",
    "Покровский",  "Троицкий",  "Толстой",    "Крюков",     "Шубин",    "Зуев",       "Пахомов",
    "Шилов",
};

// Each entry has to be an adjective ending in two Cyrillic letters such as "ый", "ий" or "ой",
// because DistrictGenitive cuts off exactly that much.
const char* const kDistricts[] = {
    "Заречный",   "Сосновский",    "Берёзовский",   "Луговской",    "Озёрный",      "Каменский",
    "Лесной",     "Светлогорский", "Красноборский", "Михайловский", "Покровский",   "Ивановский",
    "Никольский", "Успенский",     "Петровский",    "Степной",      "Вознесенский", "Троицкий",
    "Ольховский", "Дубровский",    "Рябиновский",   "Кленовский",   "Широковский",  "Боровской",
};
// Cities get the same set of bodies as districts, but their names are not declined.
const char* const kCities[] = {"Северск", "Зареченск", "Ключевск"};

// One body of the tree; kind is stored as M_VIDDEPID, so it must be a key of that reference list.
struct Body {
  int kind;
  const char* shortName;
  const char* longName;  // "%s" is the district's genitive ("Заречного района")
};
// Here longName is a printf format filled with one argument: it needs exactly one "%s", and a
// literal percent sign would have to be doubled.
const Body kDistrictBodies[] = {
    {2, "Администрация района", "Администрация %s"},
    {2, "Финансовое управление", "Финансовое управление администрации %s"},
    {2, "Отдел образования", "Отдел образования администрации %s"},
    {2, "Отдел культуры", "Отдел культуры администрации %s"},
    {2, "Собрание депутатов", "Собрание депутатов %s"},
    {1, "Управление соцзащиты", "Управление социальной защиты населения %s"},
    {1, "Отдел ЗАГС", "Отдел записи актов гражданского состояния %s"},
    {1, "Центр занятости", "Центр занятости населения %s"},
    {4, "Избирательная комиссия", "Территориальная избирательная комиссия %s"},
};
// These long names are stored as they stand and never pass through snprintf, so a "%s" here would
// end up in the database.
const Body kRegionBodies[] = {
    {1, "Правительство области", "Правительство области"},
    {1, "Минфин области", "Министерство финансов области"},
    {1, "Минздрав области", "Министерство здравоохранения области"},
    {1, "Минобразования области", "Министерство образования области"},
    {1, "Минэкономразвития области", "Министерство экономического развития области"},
    {1, "Управление делами губернатора", "Управление делами губернатора области"},
    {4, "Облизбирком", "Избирательная комиссия области"},
};

// People store the category as a number from 1 to 4, which is the position in this array plus one.
const char* const kCategories[] = {"руководители", "помощники (советники)", "специалисты",
                                   "обеспечивающие специалисты"};
const char* const kColleges[] = {
    "Академия государственной службы",
    "Институт повышения квалификации государственных служащих",
    "Областной институт развития образования",
    "Государственный университет",
    "Технический университет",
    "Аграрный университет",
    "Юридический институт",
    "Институт экономики и управления",
    "Учебно-методический центр",
    "Финансовый университет (филиал)",
    "Педагогический университет",
    "Медицинская академия",
    "Центр подготовки кадров",
    "Институт муниципального управления",
};
// The order matters: TDemoPeopleRows gives kind 2, the second entry, the two-year study plan.
const char* const kKindsOfTraining[] = {"повышение квалификации", "профессиональная переподготовка",
                                        "стажировка", "семинар"};
const char* const kAssessments[] = {"отлично", "хорошо", "удовлетворительно", "зачтено"};
const char* const kPositions[] = {
    "главный специалист",
    "ведущий специалист",
    "специалист 1 категории",
    "специалист 2 категории",
    "начальник отдела",
    "заместитель начальника отдела",
    "консультант",
    "главный консультант",
    "советник",
    "референт",
    "заместитель главы администрации",
    "глава администрации",
    "начальник управления",
    "заместитель начальника управления",
    "министр",
    "заместитель министра",
    "помощник",
    "главный бухгалтер",
    "эксперт",
    "инспектор",
};
const char* const kProgrammes[] = {
    "Государственное и муниципальное управление",
    "Противодействие коррупции",
    "Управление проектами",
    "Бюджетный учёт и отчётность",
    "Контрактная система в сфере закупок",
    "Информационные технологии в управлении",
    "Документационное обеспечение управления",
    "Кадровая политика и кадровый аудит",
    "Правовое обеспечение деятельности органов власти",
    "Стратегическое планирование",
    "Работа с обращениями граждан",
    "Делопроизводство и архивное дело",
    "Основы земельного законодательства",
    "Управление муниципальным имуществом",
    "Социальная политика",
};

// Works on UTF-8 bytes, where a Cyrillic letter takes two, so endings are measured with size() of
// the ending itself rather than by counting letters.
std::string FemaleSurname(const std::string& s) {
  auto ends = [&](const char* suffix) {
    std::string x(suffix);
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
  };
  // The adjective endings lose their last two letters: "Островский" becomes "Островская". They are
  // matched with "ск" or "цк" in front, so that another surname in "ий" is not taken for an
  // adjective.
  if (ends("ский") || ends("цкий")) return s.substr(0, s.size() - std::string("ий").size()) + "ая";
  // "Толстой" becomes "Толстая".
  if (ends("ой")) return s.substr(0, s.size() - std::string("ой").size()) + "ая";
  // Possessive surnames only gain a letter: "Иванов" becomes "Иванова".
  if (ends("ов") || ends("ев") || ends("ёв") || ends("ин") || ends("ын")) return s + "а";
  return s;  // -енко, -их: the same for both
}

// "Заречный" -> "Заречного района".
std::string DistrictGenitive(const std::string& adj) {
  // Both letters of the ending go, four bytes in UTF-8. "ий" and "ой" are as long as "ый", so
  // "Сосновский" gives "Сосновского района" and "Степной" gives "Степного района".
  std::string stem = adj.substr(0, adj.size() - std::string("ый").size());
  return stem + "ого района";
}

template <size_t N>
const char* Pick(const char* const (&list)[N], std::mt19937& rng) {
  return list[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

// An INSERT prepared once and run for many rows, which spares parsing the statement for each of
// them.
class Inserter {
 public:
  Inserter(TDbConnection& c, const char* sql) : st_(c.Prepare(Utf8ToString(sql))) {}
  // Values are bound by position from 0, not by the marker's name, so they must come in the order
  // of the markers in the SQL and match them in number.
  Int64 Run(std::initializer_list<Variant> values) {
    int i = 0;
    for (auto& v : values) st_->SetParam(i++, v);
    st_->Execute();
    return st_->RowsAffected();
  }

 private:
  std::unique_ptr<TDbStatement> st_;
};

Variant Text(const std::string& utf8) { return Variant(Utf8ToString(utf8)); }

}  // namespace

// The database must already hold the top node of the tree with key 1 and the reference rows for
// the kinds and sexes used here. An exception from any step goes on to the caller.
void GenerateDemoData(TDbConnection& c, const TDemoDataOptions& options) {
  // The draws share this generator, so adding, removing or reordering one changes the values that
  // come after it for the same seed. The standard leaves the distributions' algorithms to the
  // library, so another standard library may give other data.
  std::mt19937 rng(options.Seed);
  // Inside a caller's transaction the rows are part of its work: it commits or rolls back.
  const bool own = !c.InTransaction();
  if (own) c.BeginTransaction();
  try {
    // Reference lists.
    Inserter kat(c, "INSERT INTO M_KAT (NAME) VALUES (:NAME)");
    for (auto* k : kCategories) kat.Run({Text(k)});
    Inserter college(c, "INSERT INTO M_COLLAGE (NAME) VALUES (:NAME)");
    for (auto* k : kColleges) college.Run({Text(k)});
    Inserter kind(c, "INSERT INTO M_KATEDU (M_KATEDUNAME) VALUES (:NAME)");
    for (auto* k : kKindsOfTraining) kind.Run({Text(k)});
    Inserter assess(c, "INSERT INTO M_ASSESS (M_ASSESSNAME) VALUES (:NAME)");
    for (auto* k : kAssessments) assess.Run({Text(k)});

    // The tree: the region's own bodies under the top node, then districts and cities with theirs.
    Inserter node(
        c, "INSERT INTO M_RAYON_DEP (PARENT_ID, M_VIDDEPID, SHORTNAME, LONGNAME) VALUES (:P, :K, :S, :L)");
    // Prepared once and executed again after each node, to learn the key the database gave it.
    auto identity = c.Prepare(u"select IDENT_CURRENT('M_RAYON_DEP')");
    auto lastNode = [&] {
      identity->Execute();
      identity->Next();
      return identity->AsInt64(0);
    };
    // Keys of the bodies people can work in: 7 of the region and 9 for each of the 27 territories,
    // 250 in all. The territory nodes themselves are left out.
    std::vector<Int64> workplaces;
    for (auto& b : kRegionBodies) {
      node.Run({Variant(1), Variant(b.kind), Text(b.shortName), Text(b.longName)});
      workplaces.push_back(lastNode());
    }
    // Adds a district or city under the top node, then its bodies under it. The territory goes
    // first because its key is the parent of the others, and it has to be read before the next
    // insert changes the last key.
    auto addTerritory = [&](const std::string& shortName, const std::string& longName,
                            const std::string& genitive) {
      node.Run({Variant(1), Variant(3), Text(shortName), Text(longName)});
      Int64 territory = lastNode();
      for (auto& b : kDistrictBodies) {
        // snprintf cuts off what does not fit, and a cut could fall inside a two-byte letter; the
        // present names need roughly 120 bytes.
        char longText[512];
        std::snprintf(longText, sizeof longText, b.longName, genitive.c_str());
        node.Run({Variant(territory), Variant(b.kind), Text(b.shortName), Text(longText)});
        workplaces.push_back(lastNode());
      }
    };
    // "Заречный" gives the short name "Заречный район", the long name "Заречный муниципальный
    // район" and, for its bodies, "Заречного района".
    for (auto* d : kDistricts) {
      std::string g = DistrictGenitive(d);
      addTerritory(std::string(d) + " район", std::string(d) + " муниципальный район", g);
    }
    for (auto* city : kCities)
      addTerritory(std::string("г. ") + city, std::string("городской округ ") + city,
                   std::string("города ") + city);

    Inserter contract(c,
                      "INSERT INTO O_COLLAGE_DOGOVOR (M_COLLAGEID, DOGOVOR_NUM, DATEBEGIN, DATEFINISH) "
                      "VALUES (:C, :N, :B, :F)");
    // 14 institutions, whose keys are taken to be 1 to 14.
    int collegeCount = static_cast<int>(std::size(kColleges));
    for (int i = 1; i <= collegeCount; ++i)
      for (int k = 0; k < 2; ++k) {
        // Two contracts of 36 months each, the second starting on the day the first ends; i % 3
        // spreads the institutions over three starting years. Institution 1 gets "1/2018" from 15
        // January 2019 to 15 January 2022 and "1/2021" from then to 15 January 2025.
        TDateTime begin = EncodeDate(static_cast<Word>(2018 + 3 * k + i % 3), 1, 15);
        contract.Run({Variant(i), Text(std::to_string(i) + "/" + std::to_string(2018 + 3 * k)),
                      VarFromDateTime(begin), VarFromDateTime(IncMonth(begin, 36))});
      }

    // People, kept as indexes of the texts until all are made.
    TDemoTexts texts;
    // The masculine surnames, then the feminine ones in the same order: with n surnames, index i
    // is the masculine form and n + i the feminine. The picks below depend on this layout.
    for (auto* s : kSurnames) texts.Surnames.push_back(Text(s));
    for (auto* s : kSurnames) texts.Surnames.push_back(Text(FemaleSurname(s)));
    // The 40 male names take the indexes 0 to 39 and the female ones follow from 40.
    for (auto& m : kMaleNames) texts.FirstNames.push_back(Text(m.name));
    for (auto* f : kFemaleNames) texts.FirstNames.push_back(Text(f));
    // The sons' forms come first, then the daughters', both in the order of the male names.
    for (auto& m : kMaleNames) texts.Patronymics.push_back(Text(m.patronymicMale));
    for (auto& m : kMaleNames) texts.Patronymics.push_back(Text(m.patronymicFemale));
    for (auto* p : kPositions) texts.Positions.push_back(Text(p));
    for (auto* p : kProgrammes) texts.Programmes.push_back(Text(p));
    // An index into the male or the female part of a list (the male part first).
    auto pick = [&](size_t count, size_t from = 0) {
      // count must not be 0, as count - 1 would wrap round to the largest size_t. pick(40, 40)
      // gives 40 to 79.
      return static_cast<uint32_t>(from + std::uniform_int_distribution<size_t>(0, count - 1)(rng));
    };
    constexpr size_t surnames = std::size(kSurnames), maleNames = std::size(kMaleNames);

    // Dates are drawn as fractional day numbers and later cut to whole days. The upper end is
    // exclusive, so the latest birth date to expect is 30 December 2002.
    std::uniform_real_distribution<double> birth(EncodeDate(1955, 1, 1), EncodeDate(2002, 12, 31));
    std::uniform_real_distribution<double> finish(EncodeDate(2000, 1, 1), EncodeDate(2026, 6, 30));
    std::uniform_int_distribution<int> percent(0, 99);
    // Built only after the tree is complete, since it fixes the number of workplaces at this
    // point.
    std::uniform_int_distribution<size_t> work(0, workplaces.size() - 1);
    double perPerson = options.TrainingPerPerson;
    // New people are numbered on from the highest key in the table, which may already hold some.
    auto lastPerson = c.Prepare(u"select max(O_PEOPLEID) from O_PEOPLE");
    lastPerson->Execute();
    // max() over an empty table still returns a row, holding NULL, so the row alone does not show
    // that there are people.
    const bool none = !lastPerson->Next() || lastPerson->IsNull(0);
    // Trainings and synonyms get their person's key by counting from here. When the database
    // numbers the people itself, it must therefore go on from this key without gaps, or those rows
    // would point at other people.
    TDemoPeopleRows rows(std::move(texts), none ? 0 : static_cast<uint32_t>(lastPerson->AsInt64(0)));
    // Drops the query and its result before rows are written to the same table.
    lastPerson.reset();
    for (Int64 id = 1; id <= options.People; ++id) {
      // 48 men in a hundred on average. The same flag then selects the matching part of each name
      // list, so that surname, first name and patronymic agree.
      bool male = percent(rng) < 48;
      TDemoPerson person;
      person.Surname = male ? pick(surnames) : pick(surnames, surnames);
      person.FirstName = male ? pick(maleNames) : pick(std::size(kFemaleNames), maleNames);
      // Both parts of this list have the length of the male names, as a daughter's patronymic also
      // comes from her father's name.
      person.Patronymic = male ? pick(maleNames) : pick(maleNames, maleNames);
      // Draws 0 to 2 leave the date out, three cards in a hundred; the NaN becomes NULL when the
      // row is sent.
      int r = percent(rng);
      // Some cards lack a birth date: NULL, as the program stores a missing one.
      person.Born = r < 3 ? std::nan("") : static_cast<double>(static_cast<Int64>(birth(rng)));
      person.Sex = male ? 1 : 2;
      // Turns a draw of 0 to 99 into a key of 1 to 4; 57 gives 1 + 57 % 4 = 2.
      person.Category = static_cast<uint8_t>(1 + percent(rng) % static_cast<int>(std::size(kCategories)));
      person.Workplace = static_cast<int32_t>(workplaces[work(rng)]);
      person.Position = pick(std::size(kPositions));
      // The key is settled now, although the row reaches the database only in Send.
      const uint32_t key = rows.AddPerson(person);
      // The mean must be above 0, as std::poisson_distribution requires. The limit of 3 pulls the
      // average down: a mean of 1.5 gives about 1.41 draws per person.
      int trainings = std::poisson_distribution<int>(perPerson)(rng);
      if (trainings > 3) trainings = 3;
      // This person's trainings so far; inside the loop the name hides the transaction flag own.
      std::vector<TDemoTraining> own;
      for (int k = 0; k < trainings; ++k) {
        TDemoTraining training;
        training.Person = key;
        training.Kind = static_cast<uint8_t>(1 + percent(rng) % static_cast<int>(std::size(kKindsOfTraining)));
        // 100 is no multiple of 14, so the first two institutions come up 8 times in 100 and the
        // others 7. A list of more than 100 entries would never be drawn past its hundredth.
        training.College = static_cast<uint8_t>(1 + percent(rng) % collegeCount);
        training.Assessment = static_cast<uint8_t>(1 + percent(rng) % static_cast<int>(std::size(kAssessments)));
        training.Finished = static_cast<double>(static_cast<Int64>(finish(rng)));
        training.Programme = pick(std::size(kProgrammes));
        // A course is stored once: a second draw of the same one is left out.
        if (std::any_of(own.begin(), own.end(), [&](const TDemoTraining& t) {
              // Programme and assessment do not count: two draws differing only in those are the
              // same course. Comparing the dates with == is exact because both were cut to whole
              // days.
              return t.Kind == training.Kind && t.College == training.College && t.Finished == training.Finished;
            }))
          continue;
        own.push_back(training);
        rows.AddTraining(training);
      }
      // About one person in a hundred also gets a synonym row.
      if (percent(rng) < 1) rows.AddSynonym(key);
    }
    // The people, trainings and synonyms are held in memory until this call, and it has to come
    // before the commit to be part of the transaction.
    rows.Send(c, options.InNameOrder);
    if (own) c.Commit();
  } catch (...) {
    // A caller's transaction is left open for the caller to end; the rethrow tells it that the
    // rows are incomplete.
    if (own) c.Rollback();
    throw;
  }
}

void CreateDemoDatabase(const String& fileName, const TDemoDataOptions& options) {
  std::string file = StringToUtf8(fileName);
  // The results are not checked, as a missing file is the usual case. The "-wal" and "-shm" files
  // go too, because SQLite would otherwise find the old database's log beside the new file.
  std::remove(file.c_str());
  std::remove((file + "-wal").c_str());
  std::remove((file + "-shm").c_str());
  TDbConnectParams params;
  params.DataSource = fileName;
  params.CreateIfMissing = true;
  auto c = ConnectForMaintenance(u"SQLite", params);
  // A new file nobody else uses yet: no journal while it fills, WAL again for the copies sharing it.
  c->ExecuteScript(u"PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144");
  // Has to come first: the generator needs the tables, the top node and the reference rows.
  CreateDatabase(*c);
  // No transaction is open here, so this call begins and commits its own. With the journal off
  // SQLite cannot restore the file after a failure; running the function again replaces it.
  GenerateDemoData(*c, options);
  // SQLite cannot switch to WAL inside a transaction, so this waits for the commit. The journal
  // mode stays with the file, while synchronous holds for this connection only.
  c->ExecuteScript(u"PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
}
