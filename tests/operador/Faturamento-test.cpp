// "Movimento" > "Faturamento...": the payables listed, the supplier's two documents selected,
// "Faturar..." confirmed in the fatura editor, and the fatura written with one billing document
// per due date, the documents leaving the list.
#include "operador/Operador.h"

#include "platform/db/Connection.h"

#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace operador;

namespace {

// Seeds a supplier with two payable documents, selects them in the list, confirms the editor and
// checks the tables and the refreshed list. SetUp starts the suite, inserts the data and logs in,
// in that order, with Executar using an administrator connection of its own. The fatura is
// expected to total 150 + 70 = 220 and to be split in two billing documents, for 10 February and
// 10 March 2099.
class FaturamentoPeloMenu : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        // The child rows find their document with max(NUMINT), so they must be inserted before the
        // next DOCPAG row. Document 1 is worth 150: 100 due on 10 February and 50 more on 10 March
        // through DOCPAGVC. Document 2 has 70 due on 10 February. The TabelasQVR.. prefix reaches
        // tables in another database of the same server.
        Executar(QString::fromUtf8(
            "insert into TabelasQVR..DOCUMENT (CODDOC, DESCDOC, TIPO, CODDOCGER) values ('FAT', 'Fatura', 'Conta a pagar/receber', 'COB')\n"
            "insert into TabelasQVR..DOCUMENT (CODDOC, DESCDOC, TIPO, NUMERACAO) values ('COB', 'Cobrança', 'Cobrança', 'D')\n"
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (10, 'Gráfica Central', 'N')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'GRAF')\n"
            "insert into DOCPAG (Tipo, FORNECEDOR, CODDOC, NUMDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO) "
            "values ('Comum', 10, 'FAT', 1, '2099-01-02', '2099-02-10', 100, 150, 'P', 'Impressos')\n"
            "insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) select max(NUMINT), '2099-03-10', 50, 'P' from DOCPAG\n"
            "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) select max(NUMINT), '1', 150 from DOCPAG\n"
            "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) select max(NUMINT), '1', 'ADM', 150 from DOCPAG\n"
            "insert into DOCPAG (Tipo, FORNECEDOR, CODDOC, NUMDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO) "
            "values ('Comum', 10, 'FAT', 2, '2099-01-05', '2099-02-10', 70, 70, 'P', 'Envelopes')\n"
            "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) select max(NUMINT), '1', 70 from DOCPAG\n"
            "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) select max(NUMINT), '1', 'ADM', 70 from DOCPAG"));
        EntrarNaSuite();
        respostas.Concluir();
    }
    void Executar(const QString &sql)
    {
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(FaturamentoPeloMenu, DoisDocumentosNumaFaturaDeDuasCobrancas)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Faturamento...")},
                                  QString::fromUtf8("Contas para faturamento: Seleção"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarEm(janela->findChild<QRadioButton *>(QStringLiteral("rdbPagar")));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *lista = janela->findChild<QTreeWidget *>(QStringLiteral("lstDocumentos"));
    ASSERT_NE(lista, nullptr);
    // One row per document: the second due date of document 1 adds no row.
    ASSERT_EQ(lista->topLevelItemCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarEm(lista);
    lista->setCurrentItem(lista->topLevelItem(0));
    // the list's pop-up selects every row, as Ctrl+A does
    MenuDeContexto(lista->viewport(), QStringLiteral("Selecionar Tudo"), lista->visualItemRect(lista->topLevelItem(0)).center());
    EXPECT_EQ(lista->selectedItems().size(), 2);
    Tecla(Qt::Key_A, Qt::ControlModifier);
    respostas.Concluir(200);
    // the progress window stays with its list until its "OK"
    respostas.Deixar(QStringLiteral("Faturando documentos..."));
    respostas.Deixar(QString::fromUtf8("Faturamento concluído"));
    // in the editor a row added past the last by Down is deleted again by Ctrl+Delete, asked first
    respostas.Quando(
        [this](QWidget *editor) {
            auto *grade = editor->findChild<QTableWidget *>(QStringLiteral("grdCobrancas"));
            ASSERT_NE(grade, nullptr);
            // Two rows for three amounts due: 100 + 70 = 170 fall on 10 February and 50 on 10
            // March.
            ASSERT_EQ(grade->rowCount(), 2);
            // Down adds a row when the current one is the last, so the click goes to index 1.
            ClicarNaCelula(grade, 1, QStringLiteral("Vencimento"));
            Tecla(Qt::Key_Down);
            EXPECT_EQ(grade->rowCount(), 3);
            // The answer is registered before Ctrl+Delete, which brings the question up; the grid
            // must be back to two rows before "Faturar" is pressed.
            respostas.Mensagem(QStringLiteral("Excluir o registro?"), QStringLiteral("Sim"));
            Tecla(Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(grade->rowCount(), 2);
            Clicar(editor, QStringLiteral("Faturar"));
        },
        QStringLiteral("Fatura a Pagar: Edição"));
    Clicar(janela, QStringLiteral("Faturar..."));
    respostas.Concluir(2000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FATURAPG")).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from FATURAPG")).toDouble(), 220);
    // Rows listed in DOCPAGOF are left out, so this counts the original documents marked with the
    // fatura; the next check counts the billing documents.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where FATURA = 1 and NUMINT not in (select NUMINT from DOCPAGOF)")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGOF where FATURA = 1")).toInt(), 2);
    // The closing window was left open through Deixar, so its OK is pressed here before the list
    // is looked at.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Faturamento concluído"))
            Clicar(w, QStringLiteral("OK"));
    // The emptied list keeps one row with a notice, so the count is 1 and not 0.
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), QString::fromUtf8("Não há documentos a exibir"));
}

} // namespace
