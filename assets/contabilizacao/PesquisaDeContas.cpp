/*
 * Opens the lists of analytic accounts and builds the lookup combos that stand beside a code box.
 * A combo is either bound to the same field as a TDBEdicao or joined by Ligar to an unbound
 * TEdicao, and MostrarDescricao selects the row of a code without announcing a change. The combos
 * receive the address of the caller's dataset, so the caller must keep it alive while they use it.
 */
#include "assets/contabilizacao/PesquisaDeContas.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QSignalBlocker>

namespace assets {

void AbrirContasAnaliticas(db::Dataset &contas, char natureza)
{
    // Closed first, so the same dataset can be opened again for another nature or plan.
    contas.close();
    contas.setConnection(&ModuloDados->Empresa);
    contas.setSql(QStringLiteral("select A01_DESCTA, A01_CODCTA, A01_NATCTA from LCBA1 where NUMPLC=:NUMPLC and A01_TIPCTA='A'%1 "
                                 "order by A01_DESCTA, A01_CODCTA")
                      .arg(natureza ? QStringLiteral(" and A01_NATCTA=:NATUREZA") : QString()));
    contas.paramByName(QStringLiteral("NUMPLC")).setValue(ObterNumeroPlano(ModuloDados->ObterDataServidor()));
    // :NATUREZA is in the text only when a nature was asked for, so it is set under the same test
    // that added it.
    if (natureza)
        contas.paramByName(QStringLiteral("NATUREZA")).setValue(QString(QChar::fromLatin1(natureza)));
    contas.open();
}

namespace {

TDBEdicaoPesquisa *NovaPesquisa(QWidget *pai, const QString &nome)
{
    auto *c = new TDBEdicaoPesquisa(pai);
    c->setObjectName(nome);
    c->LookupField = QStringLiteral("A01_CODCTA");
    c->Selected = {QString::fromUtf8("A01_DESCTA\t50\tDescrição"), QStringLiteral("A01_CODCTA\t30\tConta"),
                   QStringLiteral("A01_NATCTA\t1\tNatureza")};
    c->CanBeBlank = true;
    return c;
}

}

// Loaded is not called here, unlike in the unbound version: the caller calls it on the box and on
// the combo once its form is set up.
TDBEdicaoPesquisa *PesquisaDeConta(TDBEdicao *edicao, db::Dataset &contas, QWidget *pai, const QString &nome)
{
    auto *c = NovaPesquisa(pai, nome);
    c->DefinirDataSource(edicao->DataSource());
    c->DefinirDataField(edicao->DataField());
    c->DefinirLookupTable(&contas);
    edicao->DefinirLinkCombo(c);
    edicao->DefinirTag(-1);
    return c;
}

namespace {

TDBEdicaoPesquisa *Ligar(TDBEdicaoPesquisa *c, TEdicao *edicao, db::Dataset *lista)
{
    // The list and both links are set before Loaded, and the description comes last, so text
    // already in the box shows its description at once.
    c->DefinirLookupTable(lista);
    c->DefinirLinkEdit(edicao);
    edicao->DefinirLinkCombo(c);
    edicao->Loaded();
    c->Loaded();
    MostrarDescricao(c, edicao->text());
    return c;
}

}

TDBEdicaoPesquisa *PesquisaDeConta(TEdicao *edicao, db::Dataset &contas, QWidget *pai, const QString &nome)
{
    return Ligar(NovaPesquisa(pai, nome), edicao, &contas);
}

TDBEdicaoPesquisa *PesquisaDoCodigo(TEdicao *edicao, db::Dataset *lista, const QString &chave, const QStringList &colunas,
                                    QWidget *pai, const QString &nome)
{
    auto *c = new TDBEdicaoPesquisa(pai);
    c->setObjectName(nome);
    c->LookupField = chave;
    c->Selected = colunas;
    c->CanBeBlank = true;
    return Ligar(c, edicao, lista);
}

void MostrarDescricao(TDBEdicaoPesquisa *pesquisa, const QString &codigo)
{
    // the box already holds the code: only the description follows it; numbers are listed as
    // numbers, so codes compare as the box writes them
    const QString c = codigo.trimmed();
    // -1 selects no row; it stays so for an empty code, which skips the search, and for a code not
    // in the list.
    int i = -1;
    for (int n = 0; !c.isEmpty() && n < pesquisa->count(); ++n)
        if (pesquisa->itemData(n).toString().trimmed().compare(c, Qt::CaseInsensitive) == 0) {
            i = n;
            break;
        }
    // Without this, selecting the row would emit the combo's signals as a user's pick does. They
    // come back when the function returns.
    const QSignalBlocker calado(pesquisa);
    pesquisa->setCurrentIndex(i);
    // Clears the text, so that the description of an earlier code does not stay beside one that
    // was not found.
    if (i < 0)
        pesquisa->setEditText(QString());
}

}
