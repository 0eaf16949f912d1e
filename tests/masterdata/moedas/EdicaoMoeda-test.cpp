// The currency and index editors and the other items of their menus, from the real menu.
#include "MoedasConectadas.h"

#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "masterdata/DBGrupoDeOpcoes.h"
#include "masterdata/moedas/EdicaoIndice.h"
#include "masterdata/moedas/EdicaoMoeda.h"
#include "masterdata/moedas/EdicaoValorMoeda.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// Reads results in two ways: codigoDaConsulta looks into a dataset that is already open, as it was
// last read, while valorGeral asks the database again. Comparing the two tells a row that is
// merely stored from one that has also reached the shared lookup.
class EdicaoDeMoeda : public MoedasConectadas {
protected:
    // Has three outcomes: "<fechada>" for a closed dataset, the trimmed code when the row is
    // found, and a null string when it is not. Expecting QString() therefore also demands that the
    // dataset be open. The search moves the dataset's current row.
    static QString codigoDaConsulta(db::Dataset &consulta, const QString &campo, const QString &codigo)
    {
        if (!consulta.isActive())
            return QStringLiteral("<fechada>");
        return consulta.locate(campo, codigo) ? consulta.fieldByName(campo).asString().trimmed() : QString();
    }
    // Returns the first column of the first row. A query without rows gives an invalid QVariant,
    // which isNull() reports and toString() turns into an empty text. The dataset is local, so
    // each call runs the query again.
    QVariant valorGeral(const QString &sql) const
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Geral);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
};

// A currency saved in the editor reaches the shared lookup that other windows use once the
// editor closes, on the same connection.
TEST_F(EdicaoDeMoeda, NovaMoedaChegaAConsultaCompartilhadaAoFechar)
{
    conectar();
    auto *editor = abrirPeloMenu<TEdicaoMoeda>(QStringLiteral("TabelaIndiceEdicao"));
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    ASSERT_NE(MDConsultas, nullptr) << "the menu creates the shared lookups";
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Moeda: Edição"));
    EXPECT_FALSE(editor->btnCancelar->isVisibleTo(editor)) << "\"Fechar\" is hidden";
    EXPECT_EQ(editor->Solicitante->Nome, QStringLiteral("TabelaIndiceEdicao"));
    // Kept from before the editor closes, to be compared afterwards: the refresh must reuse this
    // connection object.
    db::Connection *conexao = MDConsultas->qryMoeda.connection();

    digitar(editor->edtCodigo, QStringLiteral("JPY"));
    digitar(editor->edtDescricao, QStringLiteral("Iene"));
    // Day, month and year typed as digits only: 31012024 is read back below as 31 January 2024.
    digitar(editor->edtFechamento, QStringLiteral("31012024"));
    // Option 1 is stored as 'M' and option 0 as 'D', as the queries after each "Aplicar" show.
    editor->rgpPeriodicidade->Opcao(1)->click();
    EXPECT_TRUE(editor->btnAplicar->isEnabled());
    editor->btnAplicar->click();
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    // Both columns are joined into one text because valorGeral returns a single field.
    EXPECT_EQ(valorGeral(QStringLiteral("select A04_DESMOE + '|' + A04_TIPMOE from LCBA4 where A04_CODMOE = 'JPY'")).toString(),
              QStringLiteral("Iene|M"));
    EXPECT_EQ(valorGeral(QStringLiteral("select A04_DATFEC from LCBA4 where A04_CODMOE = 'JPY'")).toDateTime().date(),
              QDate(2024, 1, 31));
    // The lookup must be open and still lack JPY here. Without this check, finding the code after
    // the close would not show that closing is what refreshed it.
    EXPECT_EQ(codigoDaConsulta(MDConsultas->qryMoeda, QStringLiteral("A04_CODMOE"), QStringLiteral("JPY")), QString())
        << "the shared lookup was read before";

    editor->close();
    EXPECT_EQ(codigoDaConsulta(MDConsultas->qryMoeda, QStringLiteral("A04_CODMOE"), QStringLiteral("JPY")),
              QStringLiteral("JPY"));
    EXPECT_EQ(MDConsultas->qryMoeda.connection(), conexao) << "without reconnecting";
    // Goes before the menu is used again: abrirPeloMenu searches the main window's children by
    // type and could otherwise return this closed editor.
    delete editor;

    // Found again, changed to daily and deleted.
    editor = abrirPeloMenu<TEdicaoMoeda>(QStringLiteral("TabelaIndiceEdicao"));
    ASSERT_NE(editor, nullptr);
    // Stands in for the search step behind "Localizar": it opens the list if needed and places it
    // on JPY, with no operator choosing. The previous function is kept and put back right after
    // the click, so the replacement does not reach other searches.
    const TLocalizaTabela antes = DefinirLocalizaTabela([](TEdicaoBase &, db::Dataset &lista, const QString &) {
        if (!lista.isActive())
            lista.open();
        return lista.locate(QStringLiteral("A04_CODMOE"), QStringLiteral("JPY"));
    });
    editor->btnLocalizar->click();
    DefinirLocalizaTabela(antes);
    // Stops the test unless JPY was loaded, since the steps below change and delete the editor's
    // current record.
    ASSERT_EQ(editor->edtCodigo->text(), QStringLiteral("JPY")) << mostrado().toStdString();
    EXPECT_TRUE(editor->edtCodigo->SomenteLeitura()) << "a stored currency keeps its code";
    EXPECT_TRUE(editor->rgpPeriodicidade->Opcao(1)->isChecked());
    editor->rgpPeriodicidade->Opcao(0)->click();
    // The click alone already puts 'D' in the row being edited; the table is queried for it only
    // after "Aplicar".
    EXPECT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("A04_TIPMOE")).asString(), QStringLiteral("D"));
    EXPECT_TRUE(editor->btnAplicar->isEnabled());
    editor->btnAplicar->click();
    EXPECT_EQ(valorGeral(QStringLiteral("select A04_TIPMOE from LCBA4 where A04_CODMOE = 'JPY'")).toString(), QStringLiteral("D"));
    // Answers Yes to any message shown while the deletion runs. It is cleared straight after the
    // click so that later messages do not get the same answer.
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    editor->btnExcluir->click();
    presenter.responder = nullptr;
    // No filter is needed: JPY was the table's only currency, so an invalid QVariant means that
    // the table is empty.
    EXPECT_TRUE(valorGeral(QStringLiteral("select A04_CODMOE from LCBA4")).isNull()) << mostrado().toStdString();
    editor->close();
    EXPECT_EQ(codigoDaConsulta(MDConsultas->qryMoeda, QStringLiteral("A04_CODMOE"), QStringLiteral("JPY")), QString());
}

// Follows the path of the currency test through the index editor: the table is checked after
// "Aplicar", and qryIndice once the editor has closed.
TEST_F(EdicaoDeMoeda, NovoIndiceChegaAConsultaCompartilhadaAoFechar)
{
    conectar();
    auto *editor = abrirPeloMenu<TEdicaoIndice>(QStringLiteral("imtIndiceEdicao"));
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    ASSERT_NE(MDConsultas, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Índice: Edição"));
    EXPECT_FALSE(editor->btnCancelar->isVisibleTo(editor));
    digitar(editor->edtCodigo, QStringLiteral("IPCA"));
    digitar(editor->edtDescricao, QStringLiteral("Indice de precos ao consumidor amplo"));
    editor->rgpPeriodicidade->Opcao(1)->click();
    editor->btnAplicar->click();
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    // Índice names both the table and its code column.
    EXPECT_EQ(valorGeral(QStringLiteral("select Periodicidade from Índice where Índice = 'IPCA'")).toString(), QStringLiteral("M"));
    editor->close();
    EXPECT_EQ(codigoDaConsulta(MDConsultas->qryIndice, QStringLiteral("Índice"), QStringLiteral("IPCA")), QStringLiteral("IPCA"));
}

// The other items of the two menus: the value window from both of its items, the consults
// and the listings.
TEST_F(EdicaoDeMoeda, ItensDosMenusDeMoedaEIndice)
{
    conectar();
    // One currency with one value, and one index: the value window has only USD to choose, and
    // each consult must list exactly one record.
    moeda(QStringLiteral("USD"), QStringLiteral("Dólar"), QStringLiteral("D"));
    valor(QStringLiteral("USD"), QDate(2024, 3, 8), 5.0);
    executarGeral(QStringLiteral("insert into Índice (Índice, Descrição, Periodicidade) values ('IPCA', 'IPCA', 'M')"));
    // Two items open the same window type, so Solicitante->Nome is what tells which of them was
    // used. Each round deletes its window before the next one searches by type.
    for (const char *nome : {"imtEdicaoValores", "ValoresMoeda"}) {
        SCOPED_TRACE(nome);
        auto *valores = abrirPeloMenu<TEdicaoValorMoeda>(QString::fromLatin1(nome));
        ASSERT_NE(valores, nullptr) << mostrado().toStdString();
        EXPECT_EQ(valores->Solicitante->Nome, QString::fromLatin1(nome));
        EXPECT_EQ(valores->MoedaAtual, QStringLiteral("USD"));
        valores->close();
        delete valores;
    }
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();

    for (const char *nome : {"TabelaIndiceConsulta", "imtIndiceConsulta"}) {
        SCOPED_TRACE(nome);
        item(QString::fromLatin1(nome))->trigger();
        // Found by type alone, so the delete at the end of the round matters: a consult left over
        // from the currency item could be taken for the index one.
        auto *consulta = janela->findChild<TConsultaTabela *>();
        ASSERT_NE(consulta, nullptr) << mostrado().toStdString();
        EXPECT_EQ(consulta->tblBase.recordCount(), 1);
        delete consulta;
    }
    const std::pair<const char *, const char *> listagens[] = {
        {"TabelaIndiceListagem", "Moeda: Listagem"},
        {"TabelaIndiceValores", "Valores de moeda: Listagem"},
        {"imtIndiceListagem", "Índice: Listagem"},
        {"imtIndiceListagemValores", "Valores de índice: Listagem"},
    };
    for (const auto &[nome, titulo] : listagens) {
        SCOPED_TRACE(nome);
        item(QString::fromLatin1(nome))->trigger();
        auto *listagem = janela->findChild<TRelatorioFrp3 *>();
        ASSERT_NE(listagem, nullptr) << mostrado().toStdString();
        // The titles carry accents and need fromUtf8, while the item names are plain ASCII, for
        // which fromLatin1 is enough.
        EXPECT_EQ(listagem->windowTitle(), QString::fromUtf8(titulo));
        delete listagem;
    }
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    // Index values have no window: the items do nothing.
    EXPECT_FALSE(item(QStringLiteral("imtIndiceEdicaoValores"))->isVisible());
}

}
