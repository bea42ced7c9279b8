#include "records.h"

namespace Ostrel {
void RenumberRecords() {}
}
