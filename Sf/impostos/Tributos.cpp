// TTributos: the product's ICMS data of an item through the tax routines and the database's
// rule function, on the operator's connections.
#include "Sf/impostos/LinhasDosTributos.h"
#include "Sf/editor/ObjetosDoEditor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ContextoFiscal.h"

namespace {

// The module pointer is tested before Empresa and Geral are read through it. Both methods below
// call this first, so with no module they end in EErro before a row is read or written.
tributos::ConsultasNoBanco consultasDoModulo()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Os dados tributários precisam da conexão com o banco de dados"));
    return tributos::ConsultasNoBanco(ModuloDados->Empresa, ModuloDados->Geral);
}

}

void TTributos::PreencherDadosICMSDoItem(db::Dataset &itens, const QString &ufOrigem, const QString &ufDestino,
                                         const QString &aplicacao, bool comFEM, bool comPMPF)
{
    tributos::ConsultasNoBanco consultas = consultasDoModulo();
    // The dataset's name alone picks the side: qryDocrecit is read as a receivable, any other name
    // as not one.
    const bool receber = itens.name() == u"qryDocrecit";
    const tributos::Item item = sf::ItemDaLinha(itens, receber);
    // The result goes back to the row it was read from, so the caller must have that row current.
    sf::EscreverNaLinha(itens, tributos::PreencherDadosICMSDoItem(item, receber, ufOrigem, ufDestino, aplicacao, comFEM,
                                                                  comPMPF, consultas));
}

void TTributos::BuscarAliquotasICMSST(const db::Dataset &itens, const QString &ufOrigem, const QString &ufDestino,
                                      double &aliquotaICMS, double &aliquotaICMSST, const QString &aplicacao)
{
    tributos::ConsultasNoBanco consultas = consultasDoModulo();
    const qint64 numref = sf::ItemDaLinha(itens, itens.name() == u"qryDocrecit").NUMREF;
    // Only NUMREF is taken from the row, which stays unchanged; the rates leave through the two
    // reference parameters, and an exception up to here leaves those as they were.
    const tributos::AliquotasICMSST a = tributos::BuscarAliquotasICMSST(numref, ufOrigem, ufDestino, aplicacao, consultas);
    aliquotaICMS = a.ICMS;
    aliquotaICMSST = a.ICMSST;
}
