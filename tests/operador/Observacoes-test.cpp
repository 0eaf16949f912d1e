// A payable's observations typed from the editor with F4: a standard history put in with F2
// from its lookup, confirmed, the document applied, and the text found in the saved row.
#include "operador/Operador.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

using namespace operador;

namespace {

// Enters a payable with its classification, writes its observations through two nested dialogs and
// compares the text with the saved row. The fixture's own helpers hide those of the same name in
// the suite and in the `operador` namespace. Lookup rows are inserted first, since the codes typed
// later (801, 10, 1 and ADM) refer to them. The document is then filled in, the observations are
// confirmed in their window, and only "Aplicar" comes before the database is read.
class ObservacoesDoPagar : public SuiteConectada {
protected:
    void Executar(const QString &sql)
    {
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
    static void Aba(QWidget *janela, const QString &aba)
    {
        // Hidden tab bars are skipped by the loop condition. Captions are compared without their
        // "&", and the first match is clicked at the centre of its tab; with no match the test
        // fails but goes on.
        for (QTabBar *barra : janela->findChildren<QTabBar *>())
            for (int i = 0; barra->isVisible() && i < barra->count(); ++i)
                if (SemAtalho(barra->tabText(i)) == aba) {
                    Ativar(barra);
                    QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
                    return;
                }
        ADD_FAILURE() << "aba " << aba.toStdString();
    }
    // The values fill neighbouring columns, starting at `coluna`: with "1" and "100,00", the first
    // goes under "Categoria" and Tab carries the second to the next cell.
    static void NovaLinha(QAbstractItemView *grade, const QString &coluna, const QStringList &valores)
    {
        ASSERT_NE(grade, nullptr);
        // Gives the grid the focus; Insert is sent to the focused control and would otherwise
        // reach another one.
        ClicarEm(grade);
        Tecla(Qt::Key_Insert);
        // Without a current cell the row below would be -1 and the click would have no cell to
        // land on.
        ASSERT_TRUE(grade->currentIndex().isValid());
        ClicarNaCelula(grade, grade->currentIndex().row(), coluna);
        for (const QString &v : valores) {
            Digitar(v);
            Tecla(Qt::Key_Tab);
        }
    }
};

TEST_F(ObservacoesDoPagar, HistoricoPadraoComF2GuardadoComODocumento)
{
    // Run one at a time, in this order. Only one standard history is inserted, which the lookup's
    // row count relies on later.
    for (const char *sql : {"insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (801, 'Fornecedor das Observações')",
                            "insert into LOCAL (LOCAL, DESCLOC) values ('10', 'Escritório')",
                            "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Despesas')",
                            "insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')",
                            "insert into LCBA3 (A03_DESHST) values ('Pagamento conforme contrato')"})
        Executar(QString::fromUtf8(sql));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                  QStringLiteral("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr);
    Aba(janela, QStringLiteral("Principal"));
    // Typed in the order listed, with dates as day, month, year and a decimal comma: issued on 5
    // January, due on 5 February.
    for (const auto &[rotulo, texto] : {std::pair{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                                        std::pair{QStringLiteral("Fornecedor"), QStringLiteral("801")},
                                        std::pair{QStringLiteral("Local"), QStringLiteral("10")},
                                        std::pair{QStringLiteral("Valor a pagar"), QStringLiteral("100,00")},
                                        std::pair{QStringLiteral("Valor"), QStringLiteral("100,00")},
                                        std::pair{QStringLiteral("Vencimento"), QStringLiteral("05/02/2027")}}) {
        Preencher(janela, rotulo, texto);
        Tecla(Qt::Key_Tab);
        // Gives what leaving the field may ask time to come up before the next field is typed.
        respostas.Concluir(300);
    }
    Aba(janela, QString::fromUtf8("Classificação"));
    // The category line, like the cost centre line after it, carries the full 100,00 of the
    // document, so nothing is left unclassified.
    NovaLinha(janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev")), QStringLiteral("Categoria"),
              {QStringLiteral("1"), QStringLiteral("100,00")});
    NovaLinha(janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc")), QStringLiteral("Centro de custo"),
              {QStringLiteral("ADM"), QStringLiteral("100,00")});
    Aba(janela, QStringLiteral("Principal"));
    // Moves the focus out of the grids to a field of the main page, because F4 goes to whatever
    // control has the focus.
    ClicarEm(Campo(janela, QStringLiteral("Valor a pagar")));

    // F4: the observations; in them F2 brings the standard texts, the one picked goes in at the caret
    respostas.Quando(
        [this](QWidget *obs) {
            auto *memo = obs->findChild<QPlainTextEdit *>(QStringLiteral("edtObservacoes"));
            ASSERT_NE(memo, nullptr);
            ClicarEm(memo);
            Digitar(QStringLiteral("Ver: "));
            // Queued from inside the running answer and before F2: the key press returns only once
            // the lookup has closed, so the text can be compared right after it.
            respostas.Quando(
                [](QWidget *lista) {
                    QAbstractItemView *grade = Grade(lista);
                    ASSERT_NE(grade, nullptr);
                    ASSERT_EQ(grade->model()->rowCount(), 1);
                    ClicarEm(grade);
                    Clicar(lista, QStringLiteral("OK"));
                },
                QString::fromUtf8("histórico padrão"));
            Tecla(Qt::Key_F2);
            // "Ver: " was typed first and left the caret after its blank, so the picked history
            // must follow it and not replace it.
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("Ver: Pagamento conforme contrato"));
            Clicar(obs, QStringLiteral("OK"));
        },
        QString::fromUtf8("Observações"));
    Tecla(Qt::Key_F4);
    // Also fails when either queued answer was not used, which shows that both the observations
    // and the lookup did open.
    respostas.Concluir(1000);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    // Supplier 801 was created by this test, so the filter finds this document alone.
    EXPECT_EQ(Valor(QStringLiteral("select OBSERVACAO from DOCPAG where FORNECEDOR = 801")).toString(),
              QStringLiteral("Ver: Pagamento conforme contrato"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

} // namespace
