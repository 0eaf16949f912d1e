#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using AcoesGenericas = ModuloConectado;

// Opens a statement with its parameters as the windows do, through the data module's routing
// (which points "TabelasQVR.." at the general database); the error's text, or empty when it opened.
QString Abrir(db::Connection &conexao, const TInstrucaoDoItem &instrucao)
{
    db::Dataset q;
    q.setConnection(&conexao);
    ModuloDados->LigarDataSet(q);
    q.setSql(instrucao.Sql);
    try {
        for (auto p = instrucao.Parametros.cbegin(); p != instrucao.Parametros.cend(); ++p)
            q.paramByName(p.key()).setValue(p.value());
        q.open();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Every generic row of the menu either runs on a new company database or is marked as waiting
// for a table the database does not have: a row that runs and is still marked, or a mark on a
// table that now exists, is named here.
TEST_F(AcoesGenericas, CadaLinhaGenericaPreparaNumBancoNovoOuAguardaSuaTabela)
{
    db::Catalog catalogo(ModuloDados->Empresa);
    db::Catalog geral(ModuloDados->Geral);
    // A table of either database, or one of its columns; a function is known only by the
    // statement still failing.
    auto existe = [&](const QString &objeto) {
        if (objeto.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
            return false;
        const QString tabela = objeto.section(u'.', 0, 0), coluna = objeto.section(u'.', 1);
        for (const db::Catalog *c : {&catalogo, &geral}) {
            if (!c->locate(tabela))
                continue;
            if (coluna.isEmpty())
                return true;
            for (const db::ColumnInfo &i : c->columns(tabela))
                if (i.name.compare(coluna, Qt::CaseInsensitive) == 0)
                    return true;
        }
        return false;
    };
    QStringList falhas;
    int prontas = 0, aguardando = 0;
    for (const TAcaoGenericaDoMenu &a : AcoesGenericasDoMenu()) {
        // The documents' rows open an editor or a picker: no statement of their own.
        if (a.Tipo == TTipoDeAcaoGenerica::DocFinanceiro || a.Tipo == TTipoDeAcaoGenerica::SituacaoDocFinanceiro)
            continue;
        const QString item = QString::fromUtf8(a.Item);
        QString erro;
        if (a.Tipo == TTipoDeAcaoGenerica::GradeMostrar) {
            if (!existe(QString::fromUtf8(a.Tabela)))
                erro = QStringLiteral("não existe a tabela %1").arg(QString::fromUtf8(a.Tabela));
        } else if (a.Tipo == TTipoDeAcaoGenerica::GradeConsultar) {
            erro = Abrir(ModuloDados->Empresa, {QString::fromUtf8(a.SQLDaGrade), {}});
        } else {
            erro = Abrir(ModuloDados->Empresa, MontarInstrucaoDaAcaoGenerica(a, QString(), {}, 0));
            // The restricted form too: the operator's condition between the statement and its end.
            if (erro.isEmpty() && *a.ColunaRestrita)
                erro = Abrir(ModuloDados->Empresa,
                             MontarInstrucaoDaAcaoGenerica(a, QStringLiteral("(%1=:p1 OR %1=:p2)").arg(QString::fromUtf8(a.ColunaRestrita)),
                                                           {{QStringLiteral("p1"), QStringLiteral("1")}, {QStringLiteral("p2"), QStringLiteral("2")}},
                                                           0));
        }
        const QString aguarda = QString::fromUtf8(a.Aguarda);
        if (aguarda.isEmpty()) {
            ++prontas;
            if (!erro.isEmpty())
                falhas << QStringLiteral("%1 não prepara: %2").arg(item, erro.left(200));
        } else {
            ++aguardando;
            if (erro.isEmpty())
                falhas << QStringLiteral("%1 prepara e ainda aguarda %2").arg(item, aguarda);
            else if (existe(aguarda))
                falhas << QStringLiteral("%1 aguarda %2, que já existe: %3").arg(item, aguarda, erro.left(200));
        }
    }
    std::printf("linhas genéricas: %d prontas, %d aguardando a sua tabela\n", prontas, aguardando);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

} // namespace

// The rows' walks find a row's action by its place: the same action its name finds, for every
// row, and each generic action on the row of its item.
TEST(AcoesGenericasPorLinha, MesmaAcaoQueONomeDoItem)
{
    const auto itens = ItensDoMenu();
    int comAcao = 0;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const TAcaoGenericaDoMenu *porLinha = AcaoGenericaDaLinha(TIdDoItem{int(i)});
        EXPECT_EQ(porLinha, AcaoGenericaDoItem(QString::fromUtf8(itens[i].Nome))) << itens[i].Nome;
        comAcao += porLinha != nullptr;
    }
    EXPECT_EQ(comAcao, int(AcoesGenericasDoMenu().size()));
    EXPECT_EQ(AcaoGenericaDaLinha(TIdDoItem{-1}), nullptr);
    EXPECT_EQ(AcaoGenericaDaLinha(TIdDoItem{int(itens.size())}), nullptr);
}
