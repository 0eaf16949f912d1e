// The romaneio editor on a real company: the footer's totals through a changed weight, an
// insert cancelled and a delete; a new romaneio saved with its items and numbered, one without
// freight refused; the client's prices filling the freight; billed items and a romaneio that
// has them neither changed nor deleted. Through keys and clicks: the client, the category, each
// item's document type and supplier picked by name, the dictionary's lists, and a standard
// history put into the remarks with F2.
#include "CTE/frete/romaneio/EdicaoRomaneio.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/DatasetModel.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "platform/ui/Modal.h"
#include "NaJanela_p.h"

#include <QLocale>
#include <QPushButton>

namespace {

using namespace testefrete;

// Every test starts from the same seeded company and drives one TEdicaoRomaneio, then checks the
// result twice where it matters: on the editor's datasets and footer, and in the tables through
// Valor. Editors built with 2 load a stored romaneio through Abrir; those built with 1 start a new
// one.
class EdicaoRomaneio : public ComConsultas {
protected:
    void SetUp() override
    {
        ComConsultas::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked again here before ModuloDados is used.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        Registrar(100, Papel::Cliente, QStringLiteral("Cliente"));
        // The inactive client is there to be left out: the client list must offer "Cliente" alone.
        Registrar(101, Papel::Cliente, QStringLiteral("Antigo"), true);
        Registrar(201, Papel::Fornecedor, QStringLiteral("Fornecedor"));
        Registrar(202, Papel::Fornecedor, QStringLiteral("Distribuidora"));
        // The document types go into the Geral database, while the other tables seeded below
        // belong to Empresa.
        ModuloDados->Geral.execute(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('NFE', 'Nota fiscal eletrônica', 'Nota'), "
                                                     "('NFP', 'Nota do produtor', 'Nota')"));
        // The expected figures come from these rows. Romaneio 1 has unbilled items worth 100 +
        // 250.5 + 49.5 = 400, weighing 10 + 20 + 5 = 35, with volume 1 + 2 + 1 = 4. The item of
        // romaneio 2 carries NUMINT 70, which makes it billed. With numbers 1 and 2 taken, the
        // next romaneio saved is expected to be 3.
        for (const char *sql : {
                 "insert into EVENTO (CONTAEV, DESCEVENTO, Inativo) values ('301', 'Fretes', 'N'), ('302', 'Fretes pagos', 'N')",
                 "insert into LCBA3 (A03_DESHST) values ('Entregar pela manhã')",
                 "insert into Romaneio (Numrom, Cliente, Embarque, ValorFrete) values (1, 100, '2026-03-02 00:00:00', 500), "
                 "(2, 100, '2026-03-02 00:00:00', 300)",
                 "insert into Romaneioit (Romaneio, Fornecedor, Numdoc, Valor, Peso, Volume, NUMINT) values "
                 "(1, 201, 11, 100, 10, 1, null), (1, 201, 12, 250.5, 20, 2, null), (1, 201, 13, 49.5, 5, 1, null), "
                 "(2, 201, 21, 80, 8, 1, 70)",
                 "insert into Frete (Cliente, Origem, Destino, [TipoVeículo], Categoria, ValorFrete, AdValoren) values "
                 "(100, 'Contagem', 'Betim', 'Truck', '301', 900, 0.5), (100, 'Contagem', 'Santos', 'Carreta', '302', 2500, 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Reads the first column of the first row. On an empty list, value(0) gives an invalid
    // QVariant, which toInt() turns into 0.
    static QVariant Valor(const QString &sql) { return db::firstRow(ModuloDados->Empresa, sql, {}).value(0); }
    // The key's text must be set before the search, which takes the number from it.
    static void Abrir(TEdicaoRomaneio &e, int numrom)
    {
        e.DefinirTextoDaChave(QString::number(numrom));
        e.BuscarRegistroDaChave();
    }
    // Finds the column by its field name, so the checks don't depend on the order of the grid's
    // columns, and returns the text as the footer shows it.
    static QString Rodape(TEdicaoRomaneio &e, const char *coluna)
    {
        return e.dbgItens->footerText(e.dbgItens->datasetModel()->columnOf(QString::fromLatin1(coluna)));
    }
    // Returns the editor's message: empty when the save went through, the reason when it was
    // refused. The local k receives the key when the caller doesn't want it.
    static QString Gravar(TEdicaoRomaneio &e, int *chave = nullptr)
    {
        QString mensagem;
        int k = 0;
        e.GravarRegistro(false, mensagem, chave ? chave : &k, true);
        return mensagem;
    }
};

TEST_F(EdicaoRomaneio, RodapeSegueOsItens)
{
    // The footer's text is localized, so the expected text is built with the default locale
    // instead of fixed separators.
    const QLocale l;
    TEdicaoRomaneio e(2);
    Abrir(e, 1);
    EXPECT_EQ(Rodape(e, "Valor"), l.toString(400.0, 'f', 2));
    EXPECT_DOUBLE_EQ(e.TotalPeso, 35);
    db::Dataset &d = e.qryRomaneioit;
    d.first();
    d.edit();
    d.fieldByName(QStringLiteral("Peso")).setValue(12.0);
    // The footer must follow the row while it is still being edited: 35 - 10 + 12 = 37 before the
    // post.
    EXPECT_EQ(Rodape(e, "Peso"), l.toString(37.0, 'f', 2));
    d.post();
    EXPECT_DOUBLE_EQ(e.TotalPeso, 37);
    d.edit();
    // A change of 0.0000001 must not upset the total; the check passes whether or not the sum
    // takes it in.
    d.fieldByName(QStringLiteral("Peso")).setValue(12.0000001);
    d.post();
    EXPECT_NEAR(e.TotalPeso, 37, 1e-6);
    d.append();
    // An inserted row counts before it is posted, 400 + 30 = 430, and cancelling it must take its
    // value out again.
    d.fieldByName(QStringLiteral("Valor")).setValue(30.0);
    EXPECT_EQ(Rodape(e, "Valor"), l.toString(430.0, 'f', 2));
    d.cancel();
    EXPECT_EQ(Rodape(e, "Valor"), l.toString(400.0, 'f', 2));
    // The last row is the item worth 49.5 with volume 1, leaving 400 - 49.5 = 350.5 and 4 - 1 = 3.
    d.last();
    d.remove();
    EXPECT_DOUBLE_EQ(e.TotalValor, 350.5);
    EXPECT_DOUBLE_EQ(e.TotalVolume, 3);
    // Only items were changed, never the header, and that alone must enable the button.
    EXPECT_TRUE(e.btnAplicar->isEnabled());
    ASSERT_EQ(Gravar(e), QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where Romaneio = 1")).toInt(), 2);
    // the column keeps four places on one engine and the whole value on the other
    EXPECT_NEAR(Valor(QStringLiteral("select sum(Peso) from Romaneioit where Romaneio = 1")).toDouble(), 32, 1e-6);
}

TEST_F(EdicaoRomaneio, NovoComItensSemFreteRecusado)
{
    TEdicaoRomaneio e(1);
    EXPECT_FALSE(e.btnExcluir->isVisible() && e.btnExcluir->isVisibleTo(&e));
    e.TabelaEdicao.fieldByName(QStringLiteral("Cliente")).setValue(100);
    db::Dataset &d = e.qryRomaneioit;
    d.append();
    d.fieldByName(QStringLiteral("Fornecedor")).setValue(201);
    d.fieldByName(QStringLiteral("Valor")).setValue(75.0);
    d.post();
    // The item's 75 doesn't stand in for the freight: without ValorFrete the romaneio is refused.
    EXPECT_EQ(Gravar(e), QString::fromUtf8(frete::RomaneioSemValor));
    // A freight this small counts as zero, so testing for exactly 0 would not be enough.
    e.TabelaEdicao.fieldByName(QStringLiteral("ValorFrete")).setValue(0.0000003);
    EXPECT_EQ(Gravar(e), QString::fromUtf8(frete::RomaneioSemValor));
    e.TabelaEdicao.fieldByName(QStringLiteral("ValorFrete")).setValue(120.0);
    int chave = 0;
    // The same editor saves once the freight is valid. The two refusals must have used up no
    // number and left the item in place, stored once.
    ASSERT_EQ(Gravar(e, &chave), QString());
    EXPECT_EQ(chave, 3);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where Romaneio = 3 and Fornecedor = 201")).toInt(), 1);
}

TEST_F(EdicaoRomaneio, PrecoDoClientePreencheOFrete)
{
    TEdicaoRomaneio e(1);
    // The callback plays the operator at the price list: it positions the dataset on a row and
    // returns true to take it. With no client set, a message is expected instead.
    e.lblFreteClick([](db::Dataset &) { return true; });
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Não há cliente definido")));
    e.TabelaEdicao.fieldByName(QStringLiteral("Cliente")).setValue(100);
    int linhas = 0;
    e.lblFreteClick([&](db::Dataset &f) {
        linhas = f.recordCount();
        // Moves to the Santos price, so the fields below must come from the row chosen and not
        // from the first one.
        f.last();
        return true;
    });
    EXPECT_EQ(linhas, 2);
    db::Dataset &m = e.TabelaEdicao;
    EXPECT_EQ(m.fieldByName(QStringLiteral("TipoVeiculo")).asString(), QStringLiteral("Carreta"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("Categoria")).asString(), QStringLiteral("302"));
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("ValorFrete")).asFloat(), 2500);
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("AdValoren")).asFloat(), 1);
    // Compared with the server's date, so the workstation's clock has no part in the result.
    EXPECT_EQ(m.fieldByName(QStringLiteral("Embarque")).asDateTime().date(), ModuloDados->ObterDataServidor());
    // cancelled: nothing changes
    e.lblFreteClick([](db::Dataset &f) {
        // Moves to the 900 price before declining; if the row were copied in spite of the false,
        // the freight would no longer be 2500.
        f.first();
        return false;
    });
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("ValorFrete")).asFloat(), 2500);
}

TEST_F(EdicaoRomaneio, ItemFaturadoNaoEAlteradoNemExcluido)
{
    // Questions are answered "Sim", so the deletion can be stopped only by the billing rule and
    // not by a declined confirmation.
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    TEdicaoRomaneio e(2);
    Abrir(e, 2);
    db::Dataset &d = e.qryRomaneioit;
    ASSERT_EQ(d.recordCount(), 1);
    // A try block instead of EXPECT_THROW, because the message must also name the document that
    // billed the item.
    try {
        d.edit();
        ADD_FAILURE() << "a billed item was edited";
    } catch (const EErro &erro) {
        EXPECT_TRUE(erro.Mensagem().contains(QString::fromUtf8("já foi faturado no documento 70"))) << erro.Mensagem().toStdString();
    }
    EXPECT_THROW(d.remove(), EErro);
    EXPECT_EQ(d.recordCount(), 1);
    // Here the exception is EAbort, and the reason is looked for among the messages shown to the
    // operator.
    EXPECT_THROW(e.btnExcluirClick(nullptr), EAbort);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("O romaneio 2 já foi faturado no documento 70 e não pode ser excluído")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneio where Numrom = 2")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where Romaneio = 2")).toInt(), 1);
}

}

namespace {

// The header's lists through the keys: the active clients by name, the category by its code,
// the apportionment offered as the dictionary lists it; F2 in the remarks puts the standard
// history picked at the caret. In the grid an item's document type and supplier are picked by
// name in "Descrição" and "Identificação", which write their codes; all saved by "Aplicar".
TEST_F(EdicaoRomaneio, ListasDoRomaneioPeloNome)
{
    TEdicaoRomaneio e(1);
    Mostrar(e);
    ASSERT_TRUE(e.cbxCliente && e.cbxCategoria && e.cbxRespFrete && e.cbxTipoFrete);
    EXPECT_EQ(Itens(e.cbxCliente), QStringList{QStringLiteral("Cliente")});
    DigitarESair(e.cbxCliente, QStringLiteral("Cliente"));
    EXPECT_EQ(e.edtCliente->text().trimmed(), QStringLiteral("100"));
    DigitarESair(e.edtCategoria, QStringLiteral("302"));
    EXPECT_EQ(e.cbxCategoria->currentText(), QStringLiteral("Fretes pagos"));
    EXPECT_EQ(Itens(e.cbxRateioFrete), (QStringList{QStringLiteral("Por peso"), QStringLiteral("Em partes iguais")}));
    // The label is typed but its code is stored: the saved row is checked for "P".
    DigitarESair(e.cbxRateioFrete, QStringLiteral("Por peso"));
    // the dictionary lists no payers: the code typed is kept
    DigitarESair(e.cbxRespFrete, QStringLiteral("3"));
    DigitarESair(e.edtValorFrete, QStringLiteral("300"));

    ClicarEm(e.edtObservacoes);
    Digitar(QStringLiteral("Obs: "));
    // Stays at -1 if the lookup never opens or has no grid, which tells that case from an empty
    // list.
    int historicos = -1;
    {
        // Must exist before F2 is pressed, since the key opens a modal window that would otherwise
        // wait for an answer. The block ends its life right after, so it answers no later window.
        ui::ScopedModalRunner consulta([&historicos](QWidget *janela) {
            // through the grid: the window is answered unseen, before its grid has shown
            if (auto *grade = janela->findChild<ui::DatasetGrid *>())
                historicos = grade->model()->rowCount();
            return int(ui::ModalResult::Ok);
        });
        Tecla(Qt::Key_F2);
    }
    EXPECT_EQ(historicos, 1);
    EXPECT_EQ(e.edtObservacoes->text(), QString::fromUtf8("Obs: Entregar pela manhã"));

    ClicarEm(e.dbgItens);
    Tecla(Qt::Key_Insert);
    // Without a row in insertion the texts typed below would have nowhere to go, so the test stops
    // here.
    ASSERT_TRUE(e.qryRomaneioit.isEditing());
    // The new romaneio has no other items, so the inserted one is row 0. Tab leaves each cell,
    // which commits its text before the next is clicked.
    for (const auto &[coluna, texto] : {std::pair{QString::fromUtf8("Descrição"), QString::fromUtf8("Nota do produtor")},
                                        std::pair{QString::fromUtf8("Identificação"), QStringLiteral("Distribuidora")},
                                        std::pair{QStringLiteral("Valor"), QStringLiteral("75")}}) {
        ClicarNaCelula(e.dbgItens, 0, coluna);
        Digitar(texto);
        Tecla(Qt::Key_Tab);
    }
    // Only names were typed; the codes in the neighbouring columns show that each choice was
    // written to the item.
    EXPECT_EQ(TextoDaCelula(e.dbgItens, 0, QStringLiteral("Doc")), QStringLiteral("NFP"));
    EXPECT_EQ(TextoDaCelula(e.dbgItens, 0, QStringLiteral("Fornecedor")).trimmed(), QStringLiteral("202"));
    QTest::mouseClick(e.btnAplicar, Qt::LeftButton);
    // The click returns no result, so the messages shown are printed on failure to tell why
    // nothing was saved.
    EXPECT_EQ(Valor(QString::fromUtf8("select Cliente from Romaneio where Numrom = 3")).toInt(), 100)
        << presenter.texts().join(u'\n').toStdString();
    const QVariantList romaneio = db::firstRow(ModuloDados->Empresa,
                                               QString::fromUtf8("select Categoria, RateioFrete, RespFrete, [Observações] from Romaneio where Numrom = 3"), {});
    EXPECT_EQ(romaneio, (QVariantList{QStringLiteral("302"), QStringLiteral("P"), QStringLiteral("3"), QString::fromUtf8("Obs: Entregar pela manhã")}));
    const QVariantList item = db::firstRow(ModuloDados->Empresa, QStringLiteral("select Coddoc, Fornecedor from Romaneioit where Romaneio = 3"), {});
    // Makes sure an item was stored before its columns are compared.
    ASSERT_EQ(item.size(), 2);
    EXPECT_EQ(item.value(0).toString(), QStringLiteral("NFP"));
    EXPECT_EQ(item.value(1).toInt(), 202);
}

}
