#include "mainwindow/servicos/ExpressaoDoTransporte.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <QTreeWidget>

namespace {

const char *const kTabelaCamposDoTransporte = "DOCRECConTrpX";

TVariaveisDeExpressao VariaveisPropriasDoTransporte()
{
    const char *linhas[][2] = {
        {"Peso", "Peso da carga"},       {"Frete", "Valor do frete"},      {"Seguro", "Valor do seguro"},
        {"Outros", "Outras despesas"},   {"Pedágio", "Valor do pedágio"}, {"ICMS", "ICMS do estado destino"},
    };
    TVariaveisDeExpressao v;
    for (const auto &l : linhas)
        v.append({QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8("Numérico")});
    return v;
}

// The user fields of the transport document; the table comes with its own subsystem.
void AcrescentarCamposExtrasDoTransporte(const std::function<void(const TVariavelDeExpressao &)> &acrescentar)
{
    if (!ModuloDados)
        return;
    db::Connection &conexao = ModuloDados->Empresa;
    const QString tabela = QString::fromLatin1(kTabelaCamposDoTransporte);
    if (!conexao.catalog().tables().contains(tabela, Qt::CaseInsensitive))
        return;
    db::Dataset q;
    q.setConnection(&conexao);
    q.setSql(QStringLiteral("select * from ") + QuotarIdentificador(tabela) + QStringLiteral(" where 1=0"));
    q.open();
    for (int i = 1; i < q.fieldCount(); ++i)
        acrescentar({q.field(i).fieldName(), QStringLiteral("Campos extras"), ObterNomeDoTipoDeCampo(q.field(i).dataType())});
}

}

TVariaveisDeExpressao VariaveisDoValorDoTransporte()
{
    TVariaveisDeExpressao v = VariaveisPropriasDoTransporte();
    AcrescentarCamposExtrasDoTransporte([&v](const TVariavelDeExpressao &x) { v.append(x); });
    return v;
}

void PreencherVariaveisDoValorDoTransporte(QTreeWidget *lista)
{
    if (!lista)
        return;
    TAmpulheta ampulheta;
    lista->setUpdatesEnabled(false);
    lista->clear();
    auto acrescentar = [lista](const TVariavelDeExpressao &v) {
        new QTreeWidgetItem(lista, {v.nome, v.descricao, v.tipo});
    };
    try {
        for (const TVariavelDeExpressao &v : VariaveisPropriasDoTransporte())
            acrescentar(v);
        AcrescentarCamposExtrasDoTransporte(acrescentar);
    } catch (const std::exception &e) {
        lista->setUpdatesEnabled(true);
        MostrarExcecaoPadrao(e);
        return;
    }
    lista->setUpdatesEnabled(true);
}

TVariaveisDeExpressao VariaveisDaLista(const QTreeWidget *lista)
{
    TVariaveisDeExpressao v;
    if (!lista)
        return v;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lista->topLevelItem(i);
        v.append({item->text(0), item->text(1), item->text(2)});
    }
    return v;
}

void ValidarExpressaoDoValorDoTransporte(const QString &expressao, const TVariaveisDeExpressao &variaveis)
{
    if (ValidarExpressaoComVariaveis(expressao, variaveis) != CodigoDoTipoVariant(QVariant(1.0)))
        throw EErro(QString::fromUtf8("Expressão não é válida"));
}

void ValidarCampoDoValorDoTransporte(db::Field &campo, QTreeWidget *lista)
{
    QPointer<QTreeWidget> vigia(lista);
    campo.onValidate.chain([vigia](db::Field &f) {
        // A value read before the page filled its list is checked against the same variables.
        TVariaveisDeExpressao variaveis = VariaveisDaLista(vigia.data());
        if (variaveis.isEmpty())
            variaveis = VariaveisDoValorDoTransporte();
        ValidarExpressaoDoValorDoTransporte(f.asString(), variaveis);
    });
}
