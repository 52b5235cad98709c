/*
 * Holds the process-wide table of driver factories and the parts of the driver interface that
 * don't depend on the database. Factories are registered by provider name and looked up when a
 * driver is created, with one mutex guarding the table. The shared connection methods are built on
 * the virtual ones, Prepare and the transaction calls, so a driver that supplies those gets them
 * too.
 */
#include "platform/ado/DbDriver.h"

#include <map>
#include <mutex>

#include "platform/ado/SqlTokens.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"

namespace {

struct DriverEntry {
  String provider;
  TDbDriverFactory factory;
};

// Function-local statics are built on first use, so a driver can register from another file's
// static initialiser, whichever runs first.
std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}
std::vector<DriverEntry>& Registry() {
  static std::vector<DriverEntry> drivers;
  return drivers;
}

// "SQLOLEDB.1" -> "SQLOLEDB": providers are named with a version the driver does not care about.
String BaseProvider(const String& provider) {
  size_t dot = provider.find(u'.');
  return dot == String::npos ? provider : provider.substr(0, dot);
}

}  // namespace

const TDbTableColumn* TDbTableInfo::Find(const String& column) const {
  for (auto& c : Columns)
    if (SameName(c.Name, column)) return &c;
  return nullptr;
}

bool TDbTableInfo::HasKey() const {
  for (auto& c : Columns)
    if (c.IsKey) return true;
  return false;
}

Int64 TDbConnection::ExecuteDirect(const String& sql, const std::vector<std::pair<String, Variant>>& params) {
  auto st = Prepare(sql);
  auto& names = st->ParamNames();
  // Matching is by name, so the order of params is free. An entry the statement doesn't mention is
  // passed over, and of two with the same name the later is set last.
  for (size_t i = 0; i < names.size(); ++i) {
    for (auto& [name, value] : params)
      if (SameName(name, names[i])) st->SetParam(static_cast<int>(i), value);
  }
  st->Execute();
  while (st->Next()) {
  }
  return st->RowsAffected();
}

void TDbConnection::InsertRows(const String& table, const std::vector<String>& columns,
                               const std::vector<Variant>& values) {
  // The empty test comes first because a remainder by zero is undefined. Six values for three
  // columns make two rows; seven raise the error.
  if (columns.empty() || values.size() % columns.size() != 0)
    throw EADOError(u"Rows for " + table + u" were given " + IntToStr(static_cast<Int64>(values.size())) +
                    u" values, not a whole number of rows of " + IntToStr(static_cast<Int64>(columns.size())) +
                    u" columns");
  String names, marks;
  for (size_t i = 0; i < columns.size(); ++i) {
    names += (i ? u"," : u"") + columns[i];
    marks += (i ? u",:V" : u":V") + IntToStr(static_cast<Int64>(i));
  }
  // All the rows or none, as a server's bulk copy: outside a caller's transaction in one of their
  // own; inside one, the caller's rollback takes them back.
  const bool own = !InTransaction();
  if (own) BeginTransaction();
  bool stored = false;
  // Declared before the statement, so an exception destroys the statement first and rolls back
  // after. A Commit that throws also ends in the rollback, as stored is still false.
  TScopeExit rollback([&] {
    if (own && !stored) Rollback();
  });
  // One prepared row run again and again: the embedded database needs no more.
  auto st = Prepare(u"INSERT INTO " + table + u" (" + names + u") VALUES (" + marks + u")");
  for (size_t row = 0; row < values.size(); row += columns.size()) {
    for (size_t i = 0; i < columns.size(); ++i) st->SetParam(static_cast<int>(i), values[row + i]);
    st->Execute();
  }
  st.reset();
  if (own) Commit();
  stored = true;
}

void RegisterDbDriver(const String& provider, TDbDriverFactory factory) {
  std::lock_guard lock(RegistryMutex());
  for (auto& e : Registry())
    if (SameName(e.provider, provider)) {
      e.factory = std::move(factory);
      return;
    }
  Registry().push_back({provider, std::move(factory)});
}

bool IsDbDriverRegistered(const String& provider) {
  std::lock_guard lock(RegistryMutex());
  for (auto& e : Registry())
    if (SameName(e.provider, BaseProvider(provider))) return true;
  return false;
}

std::unique_ptr<TDbDriver> CreateDbDriver(const String& provider) {
  // The factory is copied under the lock but called after its release, so a factory that itself
  // uses the registry can't deadlock.
  TDbDriverFactory factory;
  {
    std::lock_guard lock(RegistryMutex());
    for (auto& e : Registry()) {
      if (SameName(e.provider, BaseProvider(provider))) factory = e.factory;
    }
    if (!factory) {
      for (auto& e : Registry())
        if (SameName(e.provider, u"SQLite")) factory = e.factory;
    }
  }
  if (!factory) throw EADOError("No database driver is registered");
  return factory();
}

void CheckProcedureName(const String& name) {
  for (Char c : name)
    if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
      throw EADOError(u"Invalid procedure name \"" + name + u"\"");
}
