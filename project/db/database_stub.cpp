// placeholder until the database layer lands
#include "database.h"
namespace Dao {
Database::~Database() = default;
Error::Error(const QString& d) : std::runtime_error(d.toStdString()), text(d) {}
}
