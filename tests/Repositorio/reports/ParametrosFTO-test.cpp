// The text-layout print options asked before each print, kept per model, and the plain-text
// editor of layouts and definition texts.
#include "Produtos.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ParametrosFTO.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace produtos;

using Janela = TRelatorioDeProdutos<TRelatorioFrp>;

// Shows the dialog for one model as the print road does, lets `operar` act and returns the
// dialog's result.
int Perguntar(Janela &janela, const QString &modelo, const std::function<void(TParametrosFTO &)> &operar)
{
    // The model name with a backslash is the path under which the dialog keeps its options, so two
    // calls with the same name share them and a new name starts without any. It is set before the
    // dialog runs, as the values shown depend on it.
    TParametrosFTO dialogo(&janela);
    dialogo.Memoria.setPath(modelo + QStringLiteral("\\"));
    // Takes the place of the modal loop: operar has to press a button itself, and the result it
    // leaves becomes the return value of runModal. The casts expect the options dialog to be the
    // only window run during the call.
    ui::ScopedModalRunner runner([&](QWidget *w) {
        w->show();
        operar(*static_cast<TParametrosFTO *>(w));
        return static_cast<QDialog *>(w)->result();
    });
    return ui::runModal(&dialogo);
}

TEST_F(Relatorio, OpcoesDoFTOComecamNasDaJanelaEGuardamAsConfirmadasPorModelo)
{
    Janela janela;
    // Nothing has been confirmed for Cheque yet, so the dialog starts from the window's values: 66
    // lines, 80 columns, the printer and one copy.
    int ok = Perguntar(janela, QStringLiteral("Cheque"), [](TParametrosFTO &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Impressão de documentos em formato texto: Opções"));
        EXPECT_EQ(d.edtLinhas->value(), 66);
        EXPECT_EQ(d.edtColunas->value(), 80);
        EXPECT_TRUE(d.rbtImpressora->isChecked());
        EXPECT_EQ(d.edtVias->value(), 1);
        EXPECT_TRUE(d.edtVias->isVisibleTo(&d));
        d.rbtArquivo->click();
        EXPECT_FALSE(d.cbxDireta->isEnabled()) << "a file is raw anyway";
        EXPECT_FALSE(d.btnImpressora->isEnabled());
        d.edtLinhas->setValue(33);
        d.edtVias->setValue(3);
        d.edtStrIni->setText(QStringLiteral("27,15"));
        d.btnOk->click();
    });
    EXPECT_EQ(ok, int(ui::ModalResult::Ok));
    // Ok copies the options back to the window, where a DestinoFTO of 1 is the file that was
    // clicked above.
    EXPECT_EQ(janela.LinhasFTO, 33);
    EXPECT_EQ(janela.ViasFTO, 3);
    EXPECT_EQ(janela.DestinoFTO, 1);
    EXPECT_EQ(janela.StringInicialFTO, QStringLiteral("27,15"));

    // The same model shows what was confirmed; Cancel writes nothing into the window.
    janela.LinhasFTO = 66;
    // The window says 66 lines again but the dialog must show 33: what was confirmed for the model
    // wins over the window. The 10 typed before Cancel must not reach the window, which stays at
    // 66.
    ok = Perguntar(janela, QStringLiteral("Cheque"), [](TParametrosFTO &d) {
        EXPECT_EQ(d.edtLinhas->value(), 33);
        EXPECT_TRUE(d.rbtArquivo->isChecked());
        EXPECT_EQ(d.edtStrIni->text(), QStringLiteral("27,15"));
        d.edtLinhas->setValue(10);
        d.btnCancelar->click();
    });
    EXPECT_EQ(ok, int(ui::ModalResult::Cancel));
    EXPECT_EQ(janela.LinhasFTO, 66);

    // Another model of a window without copies, exporting: the window's values, no "Vias:",
    // the file destination.
    Janela outra;
    outra.PermiteViasFTO = false;
    outra.cbxExportar->setChecked(true);
    // The 33 lines confirmed for Cheque must not show up here, since Duplicata has a path of its
    // own.
    Perguntar(outra, QStringLiteral("Duplicata"), [](TParametrosFTO &d) {
        EXPECT_EQ(d.edtLinhas->value(), 66);
        EXPECT_FALSE(d.edtVias->isVisibleTo(&d));
        EXPECT_FALSE(d.lblVias->isVisibleTo(&d));
        EXPECT_TRUE(d.rbtArquivo->isChecked());
        d.btnCancelar->click();
    });
}

TEST_F(Relatorio, OpcoesDoFTOHabilitamOQueODestinoUsa)
{
    Janela janela;
    Perguntar(janela, QStringLiteral("Nota"), [](TParametrosFTO &d) {
        struct Caso {
            QRadioButton *destino;
            bool direta;
            bool caixaDireta, grupoDireta, fonte, impressora;
        };
        // The columns after the destination and the direct mode say whether the direct box, its
        // group, the font button and the printer button are enabled. The font is for the printer
        // without direct mode only. In the last row the direct box is checked, yet both it and its
        // group are disabled, because the destination is a file.
        const Caso casos[] = {
            {d.rbtImpressora, false, true, false, true, true},
            {d.rbtImpressora, true, true, true, false, true},
            {d.rbtTela, true, true, true, false, false},
            {d.rbtArquivo, true, false, false, false, false},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.destino->text().toStdString() + (c.direta ? " direta" : ""));
            // The box is set before the destination is clicked, so the states are read with both
            // choices of the row in place.
            d.cbxDireta->setChecked(c.direta);
            c.destino->click();
            EXPECT_EQ(d.cbxDireta->isEnabled(), c.caixaDireta);
            EXPECT_EQ(d.rgpDireta->isEnabled(), c.grupoDireta);
            EXPECT_EQ(d.btnFonte->isEnabled(), c.fonte);
            EXPECT_EQ(d.btnImpressora->isEnabled(), c.impressora);
        }
        d.btnCancelar->click();
    });
}

TEST_F(Relatorio, OpcoesDoFTOSoParaJanelasFreeReport)
{
    TRelatorioDeProdutos<TRelatorioFrp3> fr3;
    // Tries an owner of the wrong window class and no owner at all; both must be refused by the
    // constructor with the same message. ADD_FAILURE is reached only if the constructor lets one
    // through.
    for (QObject *dono : {static_cast<QObject *>(&fr3), static_cast<QObject *>(nullptr)})
        try {
            TParametrosFTO d(dono);
            ADD_FAILURE();
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Parâmetro Owner de TParametrosFTO deve ser da classe TRelatorioFrp"));
        }
}

// The editor on a field: Salvar writes the field for its owner to post, Salvar como a file
// (asking before replacing one), and closing with changes asks to save.
TEST_F(Relatorio, EditarTextoFTODeUmCampo)
{
    Criar(QStringLiteral("CREATE TABLE Formato(Id INT, Texto TEXT); INSERT INTO Formato VALUES (1, 'linha 1');"));
    db::Dataset formato;
    formato.setConnection(&ModuloDados->Empresa);
    formato.setSql(QStringLiteral("select Id, Texto from Formato"));
    formato.open();
    const QString arquivo = tmp.caminho(QStringLiteral("modelo.txt"));
    QFile existente(arquivo);
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("antigo");
    // Closed here so that the old bytes are on disk before the editor meets the file.
    existente.close();

    int passo = 0;
    // Serves two kinds of window, because "Salvar como" opens the file dialog while the editor is
    // still running, and this function is then entered again from inside itself.
    ui::ScopedModalRunner runner([&](QWidget *w) {
        if (auto *dialogo = qobject_cast<QFileDialog *>(w)) {
            dialogo->selectFile(arquivo);
            // accept is protected in QFileDialog but public in QDialog, hence the cast; the call
            // is virtual and still runs the file dialog's own version.
            static_cast<QDialog *>(dialogo)->accept();
            return dialogo->result();
        }
        auto *editor = qobject_cast<TRelatorioFrpFTO *>(w);
        if (!editor)
            return int(ui::ModalResult::Cancel);
        ++passo;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Retorno do banco"));
        EXPECT_EQ(editor->edtFTO->toPlainText(), QStringLiteral("linha 1"));
        EXPECT_FALSE(editor->actSalvar->isEnabled());
        editor->show();
        editor->edtFTO->moveCursor(QTextCursor::End);
        QTest::keyClick(editor->edtFTO, Qt::Key_Return);
        editor->edtFTO->textCursor().insertText(QStringLiteral("linha 2 é"));
        EXPECT_TRUE(editor->actSalvar->isEnabled());
        // One answer for each of the two "Salvar como" below, in this order.
        presenter.answers << ui::ModalResult::No << ui::ModalResult::Yes;
        editor->actSalvarComo->trigger(); // No: the old file stays
        EXPECT_EQ(LerArquivo(arquivo), QByteArray("antigo"));
        editor->actSalvarComo->trigger();
        // The file has CR LF line ends, é as the single byte E9 and a line end after the last
        // line. The field checked at the end has the same text without that final line end.
        EXPECT_EQ(LerArquivo(arquivo), QByteArray("linha 1\r\nlinha 2 \xe9\r\n"));
        EXPECT_TRUE(editor->actSalvar->isEnabled()) << "a file is no save of the text";
        presenter.answers << ui::ModalResult::Cancel;
        editor->close();
        EXPECT_TRUE(editor->isVisible()) << "Cancel keeps it open";
        editor->actSalvar->trigger();
        EXPECT_FALSE(editor->actSalvar->isEnabled());
        // After Salvar there is nothing left to save, so this close asks no question; the list of
        // questions at the end, with a single "Salvar", confirms it.
        editor->close();
        return editor->result();
    });
    EditarTextoFTO(formato.fieldByName(QStringLiteral("Texto")), QStringLiteral("Retorno do banco"));
    EXPECT_EQ(passo, 1);
    // The field holds the new text but the record is still in edit state: posting it is left to
    // the caller.
    EXPECT_EQ(formato.state(), db::DatasetState::Edit);
    EXPECT_EQ(formato.fieldByName(QStringLiteral("Texto")).asString(), QStringLiteral("linha 1\r\nlinha 2 é"));
    QStringList perguntas;
    for (const auto &s : presenter.shown)
        perguntas << s.message.text;
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" já existe, sobrescrever?"),
                                      QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" já existe, sobrescrever?"),
                                      QStringLiteral("Salvar Retorno do banco ?")}));
}

}
