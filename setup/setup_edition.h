// The station set-up, the verification and the site editors in the two
// editions: what the earlier edition (ostrelwin10) does otherwise is kept
// here, so that the shared code asks for a rule by its meaning instead of
// testing the edition. Where the earlier edition's own way was plainly
// faulty (a 3 Point set-up that never computes, a cancelled measurement
// that goes on, a replaced datum lost before the new one is saved) both
// editions keep the sound way, and no rule stands here for it.
#pragma once

#include <QString>

namespace Ostrel {

struct SetupRules {
    // Station set-up
    bool setupRemembered;       // opening chooses the stored type and datums again
    QString flipCaption;        // "Flip 180 Degrees"; "Compute Complement"
    bool flipForEveryType;      // the flip button shows for every type (else Direct and 1 Point)
    bool onePointAngle;         // 1 Point takes a reference angle (else its angle box is locked)
    bool angleOnTypeChoice;     // choosing 2 or 3 Point puts the azimuth of the chosen datums in the angle box
    bool askBeforeSettingAngle; // Set Horizontal Angle asks to aim first
    // The prism of a set-up shot is chosen in the prism window as the
    // instrument answers; else in the set-up window's own prism list, after
    // the shot (the station's height follows the prism chosen there).
    bool prismWindow;
    // 2 Point's question before its shot ("": "Now press OK to record " and the datum).
    QString twoPointRecordQuestion;
    bool setupMemoryKeys;       // Accept writes ReferenceDatum, ReferenceDatum2 and SetupType
    QString stationNameKey;     // the key of the station's name in the CFG file

    // Station verification
    bool verifyNeedsTwoDatums;  // the window opens only with two datums or more
    bool verifyCancelButton;    // a Cancel button beside OK

    // Units editor
    bool unitValueRows;         // the values of the unit fields shown under the list
    // The unit lookup opens the editor on a rectangle selected, its corners
    // filled, and Editing set; else only X1 and Y1, from which X2 and Y2
    // follow by the size.
    bool lookupSelectsRectangle;
    bool secondCornerFollowsAlways; // any change of X1 or Y1 sets X2 or Y2 (else only a typed one)
    bool keysSetEditing;        // keys in the coordinate boxes set Editing
    bool nameKeyClearsShape;    // a key in the name box clears the shape and hides its frame
    bool prismWindowForCorner;  // Record with Ostrel asks for the prism
    bool storeWritesUnitValues; // a store writes the unit fields' values and brings the columns in step
    bool deleteResetsShape;     // Delete also resets the Add button, the shape and the frames
    bool lastIDStored;          // Lookup Last ID and leaving the Last ID box store the last ID
    bool closeAsksToSave;       // Close asks "Save Changes?"
    // Ticking a unit field changes the table at once (else the ticks take
    // effect at Close); DATE and TIME are not offered.
    bool unitFieldsAtOnce;

    // Datums editor
    bool datumGridEditable;     // the datums are edited in the grid itself
    bool datumReplaceAskedAtSave;  // Save asks before replacing a datum of that name
    QString datumNameMissing;   // Save with an empty name
    bool datumDeleteNamesDatum; // Delete Datum's question names the datum
    bool recordMakesSaveDefault;// after a good shot Enter presses Save

    // Prisms editor
    bool prismAddBox;           // new prisms come from the Add box (else from the grid's last row)
    bool prismGridRanges;       // the grid holds heights and offsets to the Add box's ranges
};

const SetupRules& SetupEdition();

} // namespace Ostrel
