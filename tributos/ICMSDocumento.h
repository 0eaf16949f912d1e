#pragma once
// The document's ICMS and IPI book columns (CalcularICMSDocumento): from the items' totals
// with the included expenses, or from the document's own CST for a document without items,
// or all to the others column for a service document.
#include "tributos/Consultas.h"
#include "tributos/ImpostosItem.h"
#include "tributos/Linhas.h"

namespace tributos {

// The items of the document's side as the routine sees them.
struct ItensDoDocumento {
    const std::vector<Item> *Itens = nullptr;  // null: the item dataset is not open
    bool EmEdicao = false;                     // the item dataset is being edited
};

// Whether the document's book columns are computed at all: a document with ICMS or in service
// mode, not of kind 29, with a CFOP, its header being edited. The editor checks the CFOP
// against the states only then.
bool CalculaICMSDoDocumento(const Contexto &contexto, const Cabecalho &cabecalho);

// The columns written, in order. The CFOP check against the states and the two linked payables
// brought up to date on the way (the ICMS-ST of acquired freight, the DIFAL of a sale) are the
// editor's, run on the header these writes leave.
Escritas CalcularICMSDocumento(const Contexto &contexto, const Cabecalho &cabecalho, const TotaisDoDocumento &totais,
                               const ItensDoDocumento &itens, Consultas &consultas);

// The ICMS-ST a document withholds: its ICMS-ST and its FCP, each rounded. The one rule for the
// header's `ICMSSTRIB`, wherever a routine sets it.
double ICMSSTRIBDoDocumento(double icmsstinc, double fcp);

}
