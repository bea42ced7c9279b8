/*
 * Holds one fixed ShellRules set for each edition and hands the shared shell code the set of the
 * edition that is running. Both sets are namespace-scope constants built with designated
 * initializers, so each value sits beside its field's name, and the fields must stay in the
 * struct's declared order. ShellEdition decides on every call from Edition10(), so it answers for
 * whatever edition is current at that moment; RunProgram sets CurrentEdition before the main
 * window exists. Callers get a reference to a constant that lives for the whole program.
 */
#include "shell_edition.h"

#include "edition.h"

namespace Ostrel {

namespace {

// The current edition's rules. An empty prismsNeedDatabase hands the prisms editor's guard to the
// CFG and database messages, and an empty aboutCaption and aboutFirstLine fall back to the built
// caption. A promptLimit of 16 caps a typed prompt at 16 characters, where 0 would allow any
// length.
const ShellRules current{
    .printerItem = false,
    .plotAndGridShortcuts = true,
    .autoFindNeedsUnits = true,
    .importFieldsNeedsCfg = true,
    .plotNeedsPointsTable = true,
    .saveCfgAsNeedsCfg = true,
    .databaseItemsNeedCfg = true,
    .prismsNeedDatabase = QString(),
    .initializeNeedsDatabase = QStringLiteral("Before you can initialize the station,  you need to open or create a "
                                              "site database.  Use Database Open or New first."),
    .initializeNeedsDatums = QStringLiteral("There are no datums defined.  Use Edit Datums first to add new datums "
                                            "and then initialize the station."),
    .simulatedReset = true,
    .upperCaseMenus = true,
    .dataGridNeedsPointsTable = true,
    .gridTakesFocus = true,
    .exitClosesViews = true,
    .aboutCaption = QString(),
    .aboutFirstLine = QString(),
    .editionLine = QStringLiteral("in its current edition, 1.1"),
    .newCfgDefaultFieldsWithoutCfg = false,
    .fieldEditorModal = false,
    .fieldEditorWidth = 9945,
    .fieldEditorHeight = 5985,
    .fieldEditorAddHelp = QStringLiteral("To add a new field, click on the New button and give the field a unique name."),
    .dateTimeBuiltIn = true,
    .lengthAskedOnLeaving = true,
    .numericLocksLength = false,
    .newFieldLength = 15,
    .promptLimit = 16,
    .menuItemLengthChecked = true,
    .showValuesAfterOk = true,
    .buttonShortcuts = true,
    .undefinedButtonTitled = true,
    .importedFieldPrefix = QString(),
    .importTablesReopensAtClose = true,
    .importTablesCounts = true,
    .importTablesOffersCfgTable = false,
    .handheldNameQuestion = true,
    .importTablesOffer = true,
    .databaseFullPath = false,
    .chooserModal = true,
    .chooserAnyCase = true,
    .chooserDoubleClick = true,
    .chooserEscCancels = true,
};

// The earlier edition's rules: fewer guards and shortcuts, its own message wording, a fixed about
// caption, a modal field editor, a length box that Numeric disables, and a prefix put before each
// imported field's name.
const ShellRules earlier{
    .printerItem = true,
    .plotAndGridShortcuts = false,
    .autoFindNeedsUnits = false,
    .importFieldsNeedsCfg = false,
    .plotNeedsPointsTable = false,
    .saveCfgAsNeedsCfg = false,
    .databaseItemsNeedCfg = false,
    .prismsNeedDatabase = QStringLiteral("Open or create a database first."),
    .initializeNeedsDatabase = QStringLiteral("Before you can initial the station,  you need to open or create a "
                                              "site database.  Use Database Open or New first."),
    .initializeNeedsDatums = QStringLiteral("There are no datums defind.  Use Edit Datums first to add new datums "
                                            "and then initialize the station."),
    .simulatedReset = false,
    .upperCaseMenus = false,
    .dataGridNeedsPointsTable = false,
    .gridTakesFocus = false,
    .exitClosesViews = false,
    .aboutCaption = QStringLiteral("Ostrel"),
    .aboutFirstLine = QStringLiteral("Ostrel 1.0"),
    .editionLine = QStringLiteral("in its earlier edition, 1.0"),
    .newCfgDefaultFieldsWithoutCfg = true,
    .fieldEditorModal = true,
    .fieldEditorWidth = 9045,
    .fieldEditorHeight = 5850,
    .fieldEditorAddHelp =
        QStringLiteral("To add a new field, click on the Add button and give the new field a unique name."),
    .dateTimeBuiltIn = false,
    .lengthAskedOnLeaving = false,
    .numericLocksLength = true,
    .newFieldLength = 10,
    .promptLimit = 0,
    .menuItemLengthChecked = false,
    .showValuesAfterOk = false,
    .buttonShortcuts = false,
    .undefinedButtonTitled = false,
    .importedFieldPrefix = QStringLiteral("Copy of "),
    .importTablesReopensAtClose = false,
    .importTablesCounts = false,
    .importTablesOffersCfgTable = true,
    .handheldNameQuestion = false,
    .importTablesOffer = false,
    .databaseFullPath = true,
    .chooserModal = false,
    .chooserAnyCase = false,
    .chooserDoubleClick = false,
    .chooserEscCancels = false,
};

} // namespace

const ShellRules& ShellEdition()
{
    // Chosen afresh on each call, so the set follows whatever Edition10() reports at that moment;
    // nothing is cached here.
    return Edition10() ? earlier : current;
}

} // namespace Ostrel
