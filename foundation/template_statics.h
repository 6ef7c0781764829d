#pragma once
// Reference data kept in dialog templates: each static of the template is one entry, its
// control id the entry's id and its text the entry. The run's tables read them
// (FRunTables::ReadTemplateStatics), which the program's application object fills from its
// windows' templates: without them no template is found.
class FItemList;

// Appends (control id, text) of every static of the compiled-in template, in template order.
// A template that does not exist is a definition error ("SttcXtrctDlg:GetXtrct:E001") and
// appends nothing.
int ExtractTemplateStatics(int templateId, FItemList* extract);
