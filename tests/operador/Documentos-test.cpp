// The tools around the financial documents reached from the main menu: the read-only
// consultation of each side and of the stock movements, and the CRD batch.
#include "operador/Operador.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

using namespace operador;

namespace {

// Runs the document tools through the menu on rows inserted just before, and judges them by the
// grids shown and by what the database holds afterwards. Windows that come up in answer to a click
// have their replies queued first, in the order they will appear, and Concluir lets them play out
// before the results are read. The fixture has its own DigitarData, which takes dates with slashes
// and, inside these tests, hides the one that other tests call with bare digits.
class Documentos : public SuiteConectada {
protected:
    // The period typed into its two boxes from the day's section on.
    static void DigitarData(QWidget *janela, const char *nome, const QString &texto)
    {
        // A failed assert here returns from this helper alone; the calling test goes on.
        auto *campo = janela->findChild<QDateEdit *>(QLatin1String(nome));
        ASSERT_NE(campo, nullptr) << nome;
        ClicarEm(campo);
        // Home goes to the start of the box and the two shifted arrows select the day's two
        // digits, so the typed text replaces them and runs on through month and year.
        Tecla(Qt::Key_Home);
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Tecla(Qt::Key_Right, Qt::ShiftModifier);
        Digitar(texto);
        // Leaving the box commits the text. The date held is then compared with the text typed, so
        // callers must pass dd/MM/yyyy, as in 01/03/2025.
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(campo->date().toString(QStringLiteral("dd/MM/yyyy")), texto) << nome << " " << campo->text().toStdString();
    }
};

// Each of the four consultations lists its own documents under its caption, and the payable's
// instalments show when their page is clicked.
TEST_F(Documentos, ConsultasDosDocumentos)
{
    // The types decide the counts expected below. All three payables appear in their own
    // consultation, but the stock entries show 2, Entrada and Simples remessa. Of the two
    // receivables, Comum and Venda, the stock's other movements show only the sale.
    for (const char *tipo : {"Comum", "Entrada", "Simples remessa"})
        Executar(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, VALORLCTO, SITPGTO, HISTORICO) values ('%1', '2025-03-01', 10, 'P', "
                                "'Pagar %1')")
                     .arg(QString::fromUtf8(tipo)));
    for (const char *tipo : {"Comum", "Venda"})
        Executar(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, VALORLCTO, SITPGTO, HISTORICO) values ('%1', '2025-03-01', 10, 'P', "
                                "'Receber %1')")
                     .arg(QString::fromUtf8(tipo)));
    // The only instalment goes to the lowest NUMINT. The test later clicks row 0, so it counts on
    // the list showing that document first.
    Executar(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) select min(NUMINT), '2025-04-01', 10, 'P' from DOCPAG"));
    struct Caso {
        QStringList caminho;
        const char *legenda;
        int linhas;
        bool estoque; // the stock movements are the stock system's
    };
    // The stock cases stand last because the loop changes to the stock system and never changes
    // back; a case added after them would run there too.
    const Caso casos[] = {
        {{QStringLiteral("Contas a pagar"), QStringLiteral("Consulta")}, "Contas a pagar", 3, false},
        {{QStringLiteral("Contas a receber"), QStringLiteral("Consulta")}, "Contas a Receber", 2, false},
        {{QStringLiteral("Nota de estoque"), QStringLiteral("Consulta entradas")}, "Movimentos de entrada", 2, true},
        {{QStringLiteral("Nota de estoque"), QStringLiteral("Consulta outros movimentos")},
         "Movimentações de estoque (exceto entradas)", 1, true},
    };
    for (const Caso &c : casos) {
        if (c.estoque)
            EscolherSistema(QStringLiteral("Estoque"));
        QWidget *janela = Abrir(*principal, QStringLiteral("Cadastro"), c.caminho, QString::fromUtf8(c.legenda) + QStringLiteral(": Consulta"));
        ASSERT_NE(janela, nullptr) << c.legenda << " " << respostas.TextosMostrados().join(u'\n').toStdString();
        QAbstractItemView *lista = Grade(janela);
        ASSERT_NE(lista, nullptr) << c.legenda;
        EXPECT_EQ(lista->model()->rowCount(), c.linhas) << c.legenda;
        if (QString::fromUtf8(c.legenda) == QLatin1String("Contas a pagar")) {
            ClicarNaCelula(lista, 0, QStringLiteral("NUMINT"));
            Aba(janela, QStringLiteral("Vencimentos"));
            // Grid 0 is the document list and grid 1 the instalments, whose single row belongs to
            // the document just clicked.
            QAbstractItemView *vencimentos = Grade(janela, 1);
            ASSERT_NE(vencimentos, nullptr);
            EXPECT_EQ(vencimentos->model()->rowCount(), 1);
        }
        // The search starts at the window itself, which may already be the MDI window, and goes up
        // through its parents. Closing it keeps the consultations from piling up from one case to
        // the next.
        for (QWidget *w = janela; w; w = w->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
                sub->close();
                break;
            }
    }
    respostas.Concluir(500);
}

// A pending payable of the place and period typed into a CRD batch takes the chosen situation
// with its history when Apply is clicked; a number typed twice is refused.
TEST_F(Documentos, LoteCRD)
{
    Executar(QString::fromUtf8("insert into SITUACAO (CODIGO, Descrição) values ('CRD', 'Em cobrança')"));
    // The inclusion date lies inside the period typed below, 01/03 to 31/03/2025, and carries a
    // time of day, while the due date of 09/04 lies outside it. The place 001 is the one typed
    // into the batch.
    Executar(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, CODDOC, NUMDOC, DATAINC, DATAVENC, VALORLCTO, VALOR, SITPGTO) "
                            "values ('Comum', '001', 'DUP', 77, '2025-03-10 15:30:00', '2025-04-09', 300, 300, 'P')"));
    const int numint = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("CRD...")}, QStringLiteral("Edição de CRD"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *situacao = janela->findChild<QComboBox *>(QStringLiteral("cbxSituacao"));
    ASSERT_NE(situacao, nullptr);
    // the click opens the list, where the arrow and Enter choose
    ClicarEm(situacao);
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(situacao->currentText(), QString::fromUtf8("Em cobrança"));
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    ASSERT_EQ(janela->findChild<QLineEdit *>(QStringLiteral("edtLocal"))->text(), QStringLiteral("001"));
    Preencher(janela, QString::fromUtf8("Observações"), QString::fromUtf8("Lote de março"));
    DigitarData(janela, "edtDataIni", QStringLiteral("01/03/2025"));
    DigitarData(janela, "edtDataFim", QStringLiteral("31/03/2025"));
    auto *grade = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocumentos"));
    ASSERT_NE(grade, nullptr);
    ClicarNaCelula(grade, 0, QString::fromUtf8("Nº Interno"));
    Digitar(QString::number(numint));
    // Leaving the cell makes the row look up its document: the DUP of the inserted payable then
    // shows in a column that nobody typed in.
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Documento")), QStringLiteral("DUP"))
        << TextoDaCelula(grade, 0, QString::fromUtf8("Nº Interno")).toStdString() << " / " << numint << " / "
        << respostas.TextosMostrados().join(u'\n').toStdString();
    respostas.Mensagem(QString::fromUtf8("Documento já informado neste CRD."));
    ClicarNaCelula(grade, 1, QString::fromUtf8("Nº Interno"));
    Digitar(QString::number(numint));
    Tecla(Qt::Key_Return);
    respostas.Concluir(2000);
    // The refused row must stay without a document, so that Aplicar works on one payable and
    // writes one row of history, although the number was typed twice.
    EXPECT_TRUE(TextoDaCelula(grade, 1, QStringLiteral("Documento")).isEmpty());
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from HistoricoSituacao")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CRD from DOCPAG where NUMINT = %1").arg(numint)).toInt(),
              Valor(QStringLiteral("select max(Id) from CRD")).toInt());
    // The window opened as "Edição de CRD"; the number now in its caption shows that it holds a
    // saved batch.
    EXPECT_TRUE(janela->windowTitle().startsWith(QString::fromUtf8("Edição de CRD nº "))) << janela->windowTitle().toStdString();
}

// A payable issued today is listed by the payables' cancellation picker, and a double click on
// it opens its situation, which "Cancelado" and OK write.
TEST_F(Documentos, CancelamentoDeUmDocumentoDoDia)
{
    // Today is asked of the database server, not of this machine, so a difference between their
    // clocks can't put the document on another day. Style 120 starts with yyyy-mm-dd, the ten
    // characters kept.
    const QString hoje = Valor(QStringLiteral("select convert(varchar(10), getdate(), 120)")).toString().left(10);
    Executar(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, NUMDOC, VALORLCTO, VALOR, SITPGTO, HISTORICO, \"EmissãoNotaFiscal\") "
                               "values ('Comum', '%1 00:00:00.000', 96, 40, 40, 'P', 'Aluguel', 'P')")
                 .arg(hoje));
    const int numint = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    // A provision tied to the payable through ChaveDocpag, so that the end of the test can see it
    // go with the cancellation.
    Executar(QString::fromUtf8("insert into LCBA2Hdr (Data, Tipo, ChaveDocpag) values ('%1', 'Provisão', %2)").arg(hoje).arg(numint));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("Cancelamento"), QStringLiteral("Contas a pagar...")},
                            QStringLiteral("Contas a pagar: Cancelamento"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *grade = janela->findChild<QAbstractItemView *>(QStringLiteral("grdNotas"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_TRUE(TextoDaCelula(grade, 0, QString::fromUtf8("Situação")).contains(QStringLiteral("Pendente")))
        << TextoDaCelula(grade, 0, QString::fromUtf8("Situação")).toStdString();
    respostas.Quando(
        [](QWidget *situacao) {
            // the preset choice of a pending document of its own issue is the cancellation
            auto *cancelado = situacao->findChild<QRadioButton *>(QStringLiteral("rbtCancelado"));
            ASSERT_NE(cancelado, nullptr);
            EXPECT_TRUE(cancelado->isChecked());
            auto *pendente = situacao->findChild<QRadioButton *>(QStringLiteral("rbtPendente"));
            ASSERT_NE(pendente, nullptr);
            EXPECT_FALSE(pendente->isEnabled());
            // Cancelado is already checked, and a click on a checked radio button changes nothing.
            // Choosing another one first makes the second click a real change.
            ClicarEm(situacao->findChild<QRadioButton *>(QStringLiteral("rbtRenegociado")));
            ClicarEm(cancelado);
            Clicar(situacao, QStringLiteral("OK"));
        },
        QString::fromUtf8("Situação de documento: Edição"));
    // The single click makes the cell current, and that index gives the spot for the double click.
    // Item views take mouse events on their viewport, and visualRect is in the viewport's
    // coordinates.
    ClicarNaCelula(grade, 0, QString::fromUtf8("Histórico"));
    const QModelIndex i = grade->currentIndex();
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, grade->visualRect(i).center());
    respostas.Concluir(2000);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(numint)).toString(), QStringLiteral("C"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr where ChaveDocpag = %1").arg(numint)).toInt(), 0);
}

// A simple remittance issued today is cancelled from the stock's cancellation picker, and the
// Yes to the offer opens the document editor on a new one with the cancelled one's items; its
// Cancel writes nothing.
TEST_F(Documentos, CancelamentoDeUmaRemessaComNovoDocumento)
{
    const QString hoje = Valor(QStringLiteral("select convert(varchar(10), getdate(), 120)")).toString().left(10);
    Executar(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, NUMDOC, VALORLCTO, VALOR, SITPGTO, HISTORICO) values "
                            "('Simples remessa', '%1 00:00:00.000', 31, 40, 40, 'P', 'Demonstração')")
                 .arg(hoje));
    const int numint = Valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COMPONENTE) values (%1, 1, 2, 20, 'N')").arg(numint));
    EscolherSistema(QStringLiteral("Estoque"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"),
                            {QStringLiteral("Cancelamento"), QString::fromUtf8("Saída"), QStringLiteral("Simples remessa...")},
                            QStringLiteral("Simples remessa: Cancelamento"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *grade = janela->findChild<QAbstractItemView *>(QStringLiteral("grdNotas"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // Four answers follow one another: the situation, the offer, the editor and the question on
    // leaving it. OK alone is enough in the first, where the cancellation is already chosen.
    respostas.Quando([](QWidget *situacao) { Clicar(situacao, QStringLiteral("OK")); }, QString::fromUtf8("Situação de documento: Edição"));
    respostas.Mensagem(QStringLiteral("Você deseja criar um novo documento baseado no que foi cancelado"), QStringLiteral("Sim"));
    // -1 tells an editor that never opened, or had no items dataset, from one that opened with 0
    // items. The one item inserted above must give 1.
    int itens = -1;
    respostas.Quando(
        [&itens](QWidget *editor) {
            if (auto *e = qobject_cast<TEdicaoDocFinanceiro *>(editor); e && e->ItensDoDocumento())
                itens = e->ItensDoDocumento()->recordCount();
            Clicar(editor, QStringLiteral("Cancelar"));
        },
        QStringLiteral("o editor do novo documento"));
    respostas.Mensagem(QStringLiteral("Você deseja continuar e perder as alterações"), QStringLiteral("Sim"));
    ClicarNaCelula(grade, 0, QString::fromUtf8("Histórico"));
    const QModelIndex i = grade->currentIndex();
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, grade->visualRect(i).center());
    respostas.Concluir(5000);
    EXPECT_EQ(itens, 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(numint)).toString(), QStringLiteral("C"));
    // The cancelled remittance is still the only row, so the new document was never written.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")).toInt(), 1);
}

} // namespace
