#pragma once
// The tax context of a document: its two states and what the customer and the local's branch
// add to them, the application of an item's goods, whether the document bears DIFAL, whether
// its issuer opted for the Simples Nacional, and the product's ICMS data for an item.
#include "tributos/Consultas.h"
#include "tributos/Linhas.h"

namespace tributos {

// The six members CarregarUFsDoDocumento loads.
struct UFsDoDocumento {
    QString UFOrigem, UFDestino, ContribuinteICMSCliente, BaseICMSReduzidaLocal, SemCreditoIPILocal;
    double AliquotaSimplesLocal = 0;
};
// A document without a local, a payable without a supplier or a transport document without its
// parties has no states: they come back empty, never the previous document's, so that the CFOP
// check says the origin is not defined.
UFsDoDocumento CarregarUFsDoDocumento(int tipo, bool receber, const Cabecalho &cabecalho, Consultas &consultas);
void AplicarUFs(Contexto &contexto, const UFsDoDocumento &ufs);

// The one-letter application of the goods. With an item (usar o item), an empty `Aplicação`
// of an item being edited receives it (the write comes back in `Escritas`); a filled one wins.
struct Aplicacao {
    QString Codigo;
    tributos::Escritas Escritas;
};
Aplicacao BuscarAplicacao(const Contexto &contexto, const Cabecalho &cabecalho, const Item *item, bool usarItem,
                          bool itemEmEdicao, Consultas &consultas);

// The interstate CFOPs that never bear DIFAL (none of them under option 38).
bool CFOPSemDIFAL(QStringView cfop, bool personalizacaoCliente38);
bool EmitenteOptanteSimplesNacional(const Contexto &contexto, const Cabecalho &cabecalho, Consultas &consultas);
bool TemDIFAL(const Contexto &contexto, const Cabecalho &cabecalho, bool exigirEmitenteNaoOptante,
              Consultas &consultas);

// The product's ICMS data copied into the item (PreencherDadosICMSDoItem of TTributos):
// `cBenef` only into receivable items of the document editor, `FEM` and `PMPF` by their flags.
Escritas PreencherDadosICMSDoItem(const Item &item, bool itemDoReceber, const QString &ufOrigem,
                                  const QString &ufDestino, const QString &aplicacao, bool comFEM, bool comPMPF,
                                  Consultas &consultas);
struct AliquotasICMSST {
    double ICMS = 0, ICMSST = 0;
};
AliquotasICMSST BuscarAliquotasICMSST(qint64 numref, const QString &ufOrigem, const QString &ufDestino,
                                      const QString &aplicacao, Consultas &consultas);

}
