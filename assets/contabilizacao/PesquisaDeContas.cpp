#include "assets/contabilizacao/PesquisaDeContas.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

namespace assets {

void AbrirContasAnaliticas(db::Dataset &contas, char natureza)
{
    contas.close();
    contas.setConnection(&ModuloDados->Empresa);
    contas.setSql(QStringLiteral("select A01_DESCTA, A01_CODCTA, A01_NATCTA from LCBA1 where NUMPLC=:NUMPLC and A01_TIPCTA='A'%1 "
                                 "order by A01_DESCTA, A01_CODCTA")
                      .arg(natureza ? QStringLiteral(" and A01_NATCTA=:NATUREZA") : QString()));
    contas.paramByName(QStringLiteral("NUMPLC")).setValue(ObterNumeroPlano(ModuloDados->ObterDataServidor()));
    if (natureza)
        contas.paramByName(QStringLiteral("NATUREZA")).setValue(QString(QChar::fromLatin1(natureza)));
    contas.open();
}

TDBEdicaoPesquisa *PesquisaDeConta(TDBEdicao *edicao, db::Dataset &contas, QWidget *pai, const QString &nome)
{
    auto *c = new TDBEdicaoPesquisa(pai);
    c->setObjectName(nome);
    c->DefinirDataSource(edicao->DataSource());
    c->DefinirDataField(edicao->DataField());
    c->LookupField = QStringLiteral("A01_CODCTA");
    c->Selected = {QString::fromUtf8("A01_DESCTA\t50\tDescrição"), QStringLiteral("A01_CODCTA\t30\tConta"),
                   QStringLiteral("A01_NATCTA\t1\tNatureza")};
    c->CanBeBlank = true;
    c->DefinirLookupTable(&contas);
    edicao->DefinirLinkCombo(c);
    edicao->DefinirTag(-1);
    return c;
}

}
