/*
 * Turns a catalogue model in memory into an SQLite file. WriteSqliteCatalog creates the tables,
 * lets one Inserter copy the model kind by kind inside one transaction, and builds the secondary
 * indexes at the end. Links that the model keeps as vector indexes become id texts on the way, and
 * the place in each list becomes a pos column. The order of the inserts is part of the result,
 * because the seq columns number the rows as they arrive and lookups take the matching row with
 * the lowest seq.
 */
#include "bench/queries/SqliteCatalog.h"

#include <filesystem>

#include "bench/queries/SqliteHandles.h"

namespace pevo::bench {

namespace {

// The list tables are keyed by owner and pos and have no rowid, so the rows of one owner lie
// together in list order and reading a list needs no sort. A seq column is an INTEGER PRIMARY KEY,
// which SQLite fills with the next number when an insert leaves it out. No foreign keys are
// declared, so SQLite does not reject an id that names no record.
constexpr const char* kSchema = R"sql(
CREATE TABLE discipline(seq INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, code TEXT, name TEXT,
                        desc TEXT, ord INTEGER);
CREATE TABLE discipline_category(discipline TEXT, pos INTEGER, category TEXT,
                                 PRIMARY KEY(discipline, pos)) WITHOUT ROWID;
CREATE TABLE category(id TEXT PRIMARY KEY, code TEXT, name TEXT, desc TEXT,
                      technical_curve INTEGER, compute_specification INTEGER) WITHOUT ROWID;
CREATE TABLE category_child(parent TEXT, pos INTEGER, child TEXT,
                            PRIMARY KEY(parent, pos)) WITHOUT ROWID;
CREATE TABLE category_property(category TEXT, pos INTEGER, property TEXT, allowed TEXT,
                               instance INTEGER, visible INTEGER, editable INTEGER,
                               non_basic INTEGER, PRIMARY KEY(category, pos)) WITHOUT ROWID;
CREATE TABLE property(id TEXT PRIMARY KEY, name TEXT, group_name TEXT, desc TEXT,
                      parameter_type TEXT, storage_type INTEGER, unit_type INTEGER) WITHOUT ROWID;
CREATE TABLE property_value(property TEXT, pos INTEGER, number INTEGER, text TEXT,
                            PRIMARY KEY(property, pos)) WITHOUT ROWID;
CREATE TABLE mapping(seq INTEGER PRIMARY KEY, object_id TEXT, mapped_name TEXT,
                     standard_code TEXT, is_category INTEGER, is_value INTEGER,
                     value_number INTEGER);
CREATE TABLE unit(seq INTEGER PRIMARY KEY, text TEXT, number INTEGER);
)sql";

// None of these is UNIQUE, since keys may repeat: a property with three value codes has four
// mapping rows with the same object_id.
constexpr const char* kIndexes = R"sql(
CREATE INDEX discipline_by_code ON discipline(code);
CREATE INDEX mapping_by_object ON mapping(object_id);
CREATE INDEX mapping_by_name ON mapping(mapped_name);
CREATE INDEX mapping_by_code ON mapping(standard_code);
)sql";

// Keeps references to the connection and the model, so both must outlive it. Each method prepares
// its own statements and finalizes them when it returns.
class Inserter {
public:
  explicit Inserter(const SqliteConnection& db, const CatalogModel& model) : m_db(db), m_model(model) {}

  void Disciplines() {
    // The column list leaves out seq, so the first discipline of the model gets 1, the second 2,
    // and so on.
    SqliteStatement row(m_db, "INSERT INTO discipline(id, code, name, desc, ord) VALUES(?1, ?2, ?3, ?4, ?5)");
    SqliteStatement member(m_db, "INSERT INTO discipline_category VALUES(?1, ?2, ?3)");
    for (const auto& discipline : m_model.disciplines) {
      Run(row.Bind(1, discipline.id)
              .Bind(2, discipline.code)
              .Bind(3, discipline.name)
              .Bind(4, discipline.desc)
              .Bind(5, discipline.order));
      // Starts again at 0 for each discipline, as pos has to be unique just within one owner.
      int pos = 0;
      for (const auto index : discipline.categories)
        Run(member.Bind(1, discipline.id).Bind(2, pos++).Bind(3, m_model.categories[index].id));
    }
  }

  void Categories() {
    SqliteStatement row(m_db, "INSERT INTO category VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    SqliteStatement child(m_db, "INSERT INTO category_child VALUES(?1, ?2, ?3)");
    SqliteStatement use(m_db, "INSERT INTO category_property VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (const auto& category : m_model.categories) {
      Run(row.Bind(1, category.id)
              .Bind(2, category.code)
              .Bind(3, category.name)
              .Bind(4, category.desc)
              .Bind(5, category.technicalCurve ? 1 : 0)
              .Bind(6, category.computeSpecification ? 1 : 0));
      int pos = 0;
      for (const auto index : category.children)
        Run(child.Bind(1, category.id).Bind(2, pos++).Bind(3, m_model.categories[index].id));
      // Children and properties are separate lists in separate tables, so the numbering restarts.
      pos = 0;
      // The last column holds the opposite of basic: a basic entry is stored as non_basic 0, and
      // SqliteCategoryReader turns it back by testing for 0.
      for (const auto& entry : category.properties)
        Run(use.Bind(1, category.id)
                .Bind(2, pos++)
                .Bind(3, m_model.properties[entry.property].id)
                .Bind(4, std::string_view(entry.allowed))
                .Bind(5, entry.instance ? 1 : 0)
                .Bind(6, entry.visible ? 1 : 0)
                .Bind(7, entry.editable ? 1 : 0)
                .Bind(8, entry.basic ? 0 : 1));
    }
  }

  void Properties() {
    SqliteStatement row(m_db, "INSERT INTO property VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    SqliteStatement value(m_db, "INSERT INTO property_value VALUES(?1, ?2, ?3, ?4)");
    for (const auto& property : m_model.properties) {
      Run(row.Bind(1, property.id)
              .Bind(2, property.name)
              .Bind(3, property.groupName)
              .Bind(4, property.desc)
              .Bind(5, property.parameterType)
              .Bind(6, property.storageType)
              .Bind(7, property.unitType));
      // The position is stored apart from the value's number: the pairs (5, a) and (2, b) get pos
      // 0 and 1, so the list order survives whatever the numbers are.
      int pos = 0;
      for (const auto& [number, text] : property.values)
        Run(value.Bind(1, property.id).Bind(2, pos++).Bind(3, number).Bind(4, text));
    }
  }

  // In the order of the mapping store's records.
  void Mappings() {
    SqliteStatement row(m_db,
                        "INSERT INTO mapping(object_id, mapped_name, standard_code, is_category, is_value, "
                        "value_number) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    // Disciplines go in before categories and categories before properties, so when a discipline
    // and a category share a standard code, the lookup by lowest seq finds the discipline.
    // Parameter 6 stays unbound in rows that are not values, which stores NULL as value_number.
    for (const auto& discipline : m_model.disciplines)
      Run(row.Bind(1, discipline.id)
              .Bind(2, L"MEP:" + discipline.code)
              .Bind(3, discipline.standardCode)
              .Bind(4, 1)
              .Bind(5, 0));
    for (const auto& category : m_model.categories)
      Run(row.Bind(1, category.id).Bind(2, category.mappedName).Bind(3, category.standardCode).Bind(4, 1).Bind(5, 0));
    for (const auto& property : m_model.properties) {
      Run(row.Bind(1, property.id).Bind(2, property.mappedId).Bind(3, property.standardCode).Bind(4, 0).Bind(5, 0));
      // Parameter 2 is left unbound on purpose. Run has cleared the bindings of the property's own
      // row, so mapped_name becomes NULL here instead of repeating the name just written.
      for (const auto& [code, number] : property.valueCodes)
        Run(row.Bind(1, property.id).Bind(3, code).Bind(4, 0).Bind(5, 1).Bind(6, number));
    }
  }

  void Units() {
    // The text has no unique constraint: a text that occurs twice in the model gives two rows.
    SqliteStatement row(m_db, "INSERT INTO unit(text, number) VALUES(?1, ?2)");
    for (const auto& unit : m_model.units) Run(row.Bind(1, unit.text).Bind(2, unit.number));
  }

private:
  // Executes an insert whose parameters the caller has just bound. One Step completes it, and
  // Reset makes the statement ready again and drops the values, so that nothing carries over into
  // the next row.
  static void Run(SqliteStatement& statement) {
    statement.Step();
    statement.Reset();
  }

  const SqliteConnection& m_db;
  const CatalogModel& m_model;
};

}  // namespace

void WriteSqliteCatalog(const std::string& path, const CatalogModel& model) {
  // CREATE TABLE fails when the table exists, so an old database has to go first. A missing file
  // is no error for remove.
  std::filesystem::remove(path);
  const SqliteConnection db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  db.Execute(kSchema);
  // One transaction for all rows saves a commit, with its wait for the disk, at each insert. If an
  // insert throws, the connection closes without COMMIT and SQLite rolls the rows back.
  db.Execute("BEGIN");
  Inserter inserter(db, model);
  inserter.Disciplines();
  inserter.Categories();
  inserter.Properties();
  inserter.Mappings();
  inserter.Units();
  db.Execute("COMMIT");
  // Built after the rows are in, so that each index is made once from the full table instead of
  // being updated at each insert.
  db.Execute(kIndexes);
}

}  // namespace pevo::bench
