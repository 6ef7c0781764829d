#pragma once
// NOTAMs > Export: the pilot names an OpenAir text file, remembered for the chart, and the
// shown NOTAMs are written into it.

class FAirspace;

// Nothing without the airspace or a chart profile; a cancelled prompt writes nothing and keeps
// the remembered path.
void ExportNotams(FAirspace* airspace);
