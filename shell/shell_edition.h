// The main window and the configuration editors in the two editions: what
// the earlier edition (ostrelwin10) does otherwise is kept here, so that the
// shared code asks for a rule by its meaning instead of testing the edition.
// Where the earlier edition's own way lost data or did plainly wrong things
// (a database left open under another project, a table name not quoted)
// both editions keep the sound way, and no rule stands here for it.
#pragma once

#include <QString>

namespace Ostrel {

struct ShellRules {
    // Menus (the items of the handheld transfer, the set-angle window and
    // speech follow the edition's rules of those: edition.h)
    bool printerItem;           // File > Setup Printer is shown
    bool plotAndGridShortcuts;  // Ctrl+P for Plot > All, Ctrl+G for Show Data Grid

    // Guards: the earlier edition tests fewer conditions, and words some of
    // its messages in its own way.
    bool autoFindNeedsUnits;    // Auto-Find Unit needs a CFG, a database and a unit
    bool importFieldsNeedsCfg;  // Import Fields needs an open CFG file
    bool plotNeedsPointsTable;  // the Plot items need a points table that passed its check
    bool saveCfgAsNeedsCfg;     // Save CFG as needs an open CFG file
    bool databaseItemsNeedCfg;  // New and Open Site Database need an open CFG file
    QString prismsNeedDatabase; // the prisms editor's only message ("": CFG and database messages)
    QString initializeNeedsDatabase, initializeNeedsDatums;

    // Options and commands
    bool simulatedReset;        // Reset Connection answers Simulate with a message of its own
    bool upperCaseMenus;        // UpperCase all Entries also upper-cases the menu terms
    bool dataGridNeedsPointsTable;  // Show Data Grid needs a points table that passed its check
    bool gridTakesFocus;        // Show Data Grid gives the grid the focus
    bool exitClosesViews;       // Exit closes the data grid and the plot before the recording screen
    QString aboutCaption;       // "": "Ostrel Version " and the version
    QString aboutFirstLine;     // "": as the caption
    QString editionLine;        // the about box's line under the version: the edition, read on from it

    // Project files
    // New CFG without an open CFG file starts from the seven fields of a new file.
    bool newCfgDefaultFieldsWithoutCfg;
    bool fieldEditorModal;      // Edit > Fields and New CFG show the field editor modally

    // Field editor
    int fieldEditorWidth, fieldEditorHeight;   // twips
    QString fieldEditorAddHelp; // the first sentence of the help on adding a field
    // DATE and TIME have fixed roles and buttons of their own; else a button
    // adds the raw measurement's fields HANGLE, VANGLE and SLOPED.
    bool dateTimeBuiltIn;
    bool lengthAskedOnLeaving;  // the length is checked on leaving its box, a loaded field's change asked about
    bool numericLocksLength;    // choosing Numeric disables the length box
    int newFieldLength;
    int promptLimit;            // characters a prompt takes by typing (0: any number)
    bool menuItemLengthChecked; // a menu item longer than its field is refused
    bool showValuesAfterOk;     // Ok shows the record again after opening the project

    // Shot buttons editor
    bool buttonShortcuts;       // a shortcut box (Ctrl and a letter)
    bool undefinedButtonTitled; // an undefined button shown is titled "Button" and its number

    // Imports
    QString importedFieldPrefix;// before the name of a field the import of fields adds
    bool importTablesReopensAtClose;   // closing the import of tables opens the site database again
    bool importTablesCounts;    // the import of tables tells how many it copied, and that none is offered
    bool importTablesOffersCfgTable;   // the CFG table is offered too
    bool handheldNameQuestion;  // the 8-character question of New and Open Site Database
    bool importTablesOffer;     // New Site Database offers the import of tables
    // New and Open Site Database write the database's full path as Database
    // and show it in status panel 4 (else its file name, written by the opener).
    bool databaseFullPath;

    // Points-table chooser
    bool chooserModal;
    bool chooserAnyCase;        // a typed name finds a table in another letter case
    bool chooserDoubleClick;    // a double click on a table opens it
    bool chooserEscCancels;
};

const ShellRules& ShellEdition();

} // namespace Ostrel
