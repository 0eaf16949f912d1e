// The design road of report windows and of models kept in any blob field.
#include "Produtos.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "Repositorio/reports/RelatorioFrpNovoNome.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/report/Band.h"
#include "platform/report/Designer.h"
#include "platform/report/Edicao.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace produtos;

// Adds nothing to the shared report fixture; it gives these tests a suite name and ModeloNoCampo a
// base to extend.
class EdicaoDeModelo : public Relatorio {};

// What the operator does in the designer, and what the test saw there.
struct Desenhista {
    // Runs while the designer is open. Left empty, the designer is simply closed again.
    std::function<void(report::Designer &)> acao;
    QString nomeProposto;
    QString tituloDoDesigner;
    // Stays -1 when the report has no frpCampos dataset, which tells that apart from a dataset
    // with 0 rows.
    int linhasAoVivo = -1;
    bool aberto = false;

    // Answers both windows of the design road: it accepts the name dialog, typing nomeDigitado
    // when one is given, and runs acao in the designer. The function returned captures this
    // object, so the Desenhista must outlive the ScopedModalRunner that holds it.
    ui::ModalRunner executor(const QString &nomeDigitado = {})
    {
        return [this, nomeDigitado](QWidget *w) {
            if (auto *d = qobject_cast<TRelatorioFrpNovoNome *>(w)) {
                // Read before the typed name overwrites it, so the test sees what the window
                // itself proposed.
                nomeProposto = d->edtNovoNome->text();
                if (!nomeDigitado.isEmpty())
                    d->edtNovoNome->setText(nomeDigitado);
                return int(ui::ModalResult::Ok);
            }
            auto *designer = qobject_cast<report::Designer *>(w);
            EXPECT_TRUE(designer);
            // EXPECT_TRUE doesn't stop the function, and gtest's ASSERT macros can't be used in
            // one that returns a value, so a wrong window needs this explicit way out.
            if (!designer)
                return int(ui::ModalResult::Cancel);
            aberto = true;
            tituloDoDesigner = designer->report().fileName();
            if (report::ReportDataset *dados = designer->report().findDataset(QStringLiteral("frpCampos"))) {
                linhasAoVivo = 0;
                // Counts by walking the dataset from first to eof, which shows that the designer
                // works on live rows and not just on a list of fields.
                for (dados->first(); !dados->eof(); dados->next())
                    ++linhasAoVivo;
            }
            if (acao)
                acao(*designer);
            // Cancel is returned even after a save, so what ends up stored depends on the saves
            // made in acao and not on how the designer was closed.
            return int(ui::ModalResult::Cancel);
        };
    }
};

// The editor chooses the memo's name, so it is returned for the test to find the same object later
// in the stored and the prepared report.
QString memoNoDetalhe(report::Designer &d, const QString &texto)
{
    report::Memo &m = d.editor().addMemo(QStringLiteral("bndDetalhe"), QRectF(0, 0, 60, 12), texto);
    return m.name();
}

// Walks the whole road for a new model with either window class: propose a name, design on the
// generated layout, save, then print through the result. tipo is the kind the model must be stored
// as.
template <class Janela> void desenharModeloNovo(ui::RecordingPresenter &presenter, const QString &tipo)
{
    Janela janela;
    // The title contains a colon, which the proposed model name must drop: "Pneu: Relatório"
    // becomes "Pneu Relatório".
    janela.setWindowTitle(QStringLiteral("Pneu: Relatório"));
    Desenhista operador;
    QString memo;
    operador.acao = [&](report::Designer &d) {
        // The generated layout, on the report's rows.
        EXPECT_TRUE(d.editor().band(QStringLiteral("bndDetalhe")));
        memo = memoNoDetalhe(d, QStringLiteral("[frpCampos.\"Nome\"]!"));
        EXPECT_TRUE(d.save(false));
    };
    ui::ScopedModalRunner executor(operador.executor());
    janela.btnEditarModeloClick();

    EXPECT_EQ(operador.nomeProposto, QStringLiteral("Pneu Relatório"));
    EXPECT_EQ(operador.tituloDoDesigner, QStringLiteral("Pneu Relatório"));
    EXPECT_EQ(operador.linhasAoVivo, 3);
    EXPECT_EQ(janela.Modelos.Tipo(QStringLiteral("Pneu Relatório")), tipo);
    // The stored model becomes the one chosen in the window and its use is ticked. That is why
    // Visualizar below prints through it with no further setup.
    EXPECT_EQ(janela.edtModelo->currentText(), QStringLiteral("Pneu Relatório"));
    EXPECT_TRUE(janela.cbxUsarModelo->isChecked());
    EXPECT_FALSE(janela.TelaDeVisualizacao);

    // The next run prints through the stored model.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->Relatorio.findObject(memo));
    // The exclamation mark exists only in the memo typed in the designer, so finding it after each
    // of the three names shows that the stored model was printed, not the generated layout.
    EXPECT_EQ(textos(tela->Preparado(), memo), (QStringList{"Ana!", "O'Brien!", "Zé!"}));
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
}

TEST_F(EdicaoDeModelo, ModeloNovoDoLeiauteGeradoGravadoPeloDesigner)
{
    desenharModeloNovo<TRelatorioDeProdutos<TRelatorioFrp3>>(presenter, QStringLiteral("Fr3"));
}

TEST_F(EdicaoDeModelo, ModeloNovoDaJanelaFreeReport2)
{
    desenharModeloNovo<TRelatorioDeProdutos<TRelatorioFrp>>(presenter, QStringLiteral("Fas"));
}

// Closing a changed design without saving it stores nothing; cancelling the name stops the
// road before any designer opens.
TEST_F(EdicaoDeModelo, SemGravarNenhumModeloFica)
{
    TRelatorioDeProdutos<TRelatorioFrp3> janela;
    Desenhista operador;
    operador.acao = [&](report::Designer &d) {
        memoNoDetalhe(d, QStringLiteral("rascunho"));
        // Answers are taken in this order, one per question. The first close takes Cancel and the
        // design stays open; the second takes No and closes without storing. That makes two
        // messages shown in all.
        presenter.answers = {ui::ModalResult::Cancel, ui::ModalResult::No};
        d.close(); // Cancel: it stays
        EXPECT_EQ(presenter.shown.size(), 1u);
        d.close(); // No: it closes without saving
    };
    ui::ScopedModalRunner executor(operador.executor(QStringLiteral("Rascunho")));
    janela.btnEditarModeloClick();
    EXPECT_TRUE(operador.aberto);
    EXPECT_FALSE(janela.Modelos.Localizar(QStringLiteral("Rascunho")));
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_TRUE(presenter.shown[1].message.text.startsWith(QStringLiteral("Salvar as alterações")));

    // With the model name emptied, the button starts by asking for a name again.
    janela.edtModelo->setEditText(QString());
    Desenhista desistente;
    ui::ScopedModalRunner outro([&](QWidget *w) {
        // Refusing the name has to end the road: if any other window opened, the lines below would
        // set aberto.
        if (qobject_cast<TRelatorioFrpNovoNome *>(w))
            return int(ui::ModalResult::Cancel);
        desistente.aberto = true;
        return int(ui::ModalResult::Cancel);
    });
    janela.btnEditarModeloClick();
    EXPECT_FALSE(desistente.aberto);
    EXPECT_TRUE(janela.edtModelo->currentText().isEmpty());
}

// An existing model opens as it is stored; a plain save replaces it in place.
TEST_F(EdicaoDeModelo, ModeloExistenteAbertoEGravadoNoLugar)
{
    TRelatorioDeProdutos<TRelatorioFrp3> janela;
    report::Report r;
    r.addPage(QStringLiteral("Pagina1"))
        .addBand(report::BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(0, 40, 700, 20))
        .setDataset(QStringLiteral("frpCampos"));
    // The band is stored 20 high, so the 30 set in the designer can only reach the model through
    // the save.
    janela.Modelos.Gravar(QStringLiteral("Meu"), ModeloDoRelatorio(r), QStringLiteral("Fr3"));
    janela.edtModelo->setEditText(QStringLiteral("Meu"));
    Desenhista operador;
    operador.acao = [&](report::Designer &d) {
        EXPECT_EQ(d.editor().bandNames(QStringLiteral("Pagina1")), QStringList{QStringLiteral("bndDetalhe")});
        d.editor().setProperty(QStringLiteral("bndDetalhe"), QStringLiteral("Height"), 30);
        EXPECT_TRUE(d.save(false));
    };
    ui::ScopedModalRunner executor(operador.executor());
    janela.btnEditarModeloClick();
    // The stored bytes are loaded into a fresh report and the band is checked there, so the test
    // doesn't depend on how the model is written.
    report::Report lido;
    CarregarModeloNoRelatorio(janela.Modelos.Modelo(QStringLiteral("Meu")), lido);
    ASSERT_TRUE(lido.findBand(QStringLiteral("bndDetalhe")));
    EXPECT_DOUBLE_EQ(lido.findBand(QStringLiteral("bndDetalhe"))->height(), 30);
    // Still a single name: the save replaced the model and did not add another beside it.
    EXPECT_EQ(janela.Modelos.Nomes(), QStringList{QStringLiteral("Meu")});
}

// A stored text layout opens in the text editor under its name; Salvar writes it back in place
// as a text model, Salvar como "No" stores it under a new name.
TEST_F(EdicaoDeModelo, ModeloDeTextoNoEditorDeTexto)
{
    TRelatorioDeProdutos<TRelatorioFrp> janela;
    janela.PermiteFTO = true;
    // The model is stored with CR LF line ends, while the editor shows plain LF. The save has to
    // turn them back, including the line typed below.
    janela.Modelos.Gravar(QStringLiteral("Cheque"), QByteArray("1\r\n1;1;NOME;;30"), TipoModeloFTO);
    janela.edtModelo->setEditText(QStringLiteral("Cheque"));
    bool aberto = false;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        // The name dialog comes up only for Salvar como, while the text editor is still open, so
        // this runner is entered again from inside itself.
        if (auto *d = qobject_cast<TRelatorioFrpNovoNome *>(w)) {
            d->edtNovoNome->setText(QStringLiteral("Cheque 2"));
            return int(ui::ModalResult::Ok);
        }
        auto *editor = qobject_cast<TRelatorioFrpFTO *>(w);
        EXPECT_TRUE(editor);
        if (!editor)
            return int(ui::ModalResult::Cancel);
        aberto = true;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Cheque"));
        EXPECT_EQ(editor->edtFTO->toPlainText(), QStringLiteral("1\n1;1;NOME;;30"));
        editor->edtFTO->moveCursor(QTextCursor::End);
        editor->edtFTO->textCursor().insertText(QStringLiteral("\n2;1;\"Açúcar\";;10"));
        editor->actSalvar->trigger();
        // The answer has to be queued before the action runs, because the question is asked during
        // trigger.
        presenter.answers << ui::ModalResult::No;
        editor->actSalvarComo->trigger();
        return int(ui::ModalResult::Cancel);
    });
    janela.btnEditarModeloClick();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(janela.Modelos.Tipo(QStringLiteral("Cheque")), TipoModeloFTO);
    // The text is stored with one byte per character: 0xE7 for ç and 0xFA for ú. The literal is
    // split after \xfa because the following c would otherwise be read as another hexadecimal
    // digit.
    const QByteArray esperado("1\r\n1;1;NOME;;30\r\n2;1;\"A\xe7\xfa" "car\";;10");
    EXPECT_EQ(janela.Modelos.Modelo(QStringLiteral("Cheque")), esperado);
    EXPECT_EQ(janela.Modelos.Tipo(QStringLiteral("Cheque 2")), TipoModeloFTO);
    // Salvar came first, so both names hold the same text; storing the copy must not alter the
    // original.
    EXPECT_EQ(janela.Modelos.Modelo(QStringLiteral("Cheque 2")), esperado);
}

// Adds a table with one row and a null blob, held open in tabela, so a Field can be given to the
// model editor as a caller would do.
class ModeloNoCampo : public EdicaoDeModelo {
protected:
    void SetUp() override
    {
        // The base has to run first: the table is created through the company connection it
        // prepares.
        EdicaoDeModelo::SetUp();
        Criar(QStringLiteral("CREATE TABLE Parametro(Id INT, Modelo BLOB); INSERT INTO Parametro VALUES (1, NULL);"));
        tabela.setConnection(&ModuloDados->Empresa);
        tabela.setSql(QStringLiteral("SELECT Id, Modelo FROM Parametro"));
        tabela.open();
    }
    // Reads the column through a second dataset, so it returns what the database holds and not an
    // edit still pending in tabela.
    QByteArray gravado()
    {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("SELECT Modelo FROM Parametro"));
        q.open();
        return q.fieldByName(QStringLiteral("Modelo")).asBytes();
    }
    db::Dataset tabela{QStringLiteral("Parametro")};
};

// On a blob field: a save puts the model in the field for the caller to post; a save as goes
// to a file and leaves the field; "Abrir" replaces the field's model after a Yes.
TEST_F(ModeloNoCampo, SalvarNoCampoOuEmArquivoEAbrirDeArquivo)
{
    for (const bool frp3 : {true, false}) {
        SCOPED_TRACE(frp3 ? "FastReport 3" : "FreeReport 2");
        // The second pass must also start from a null field, so the row is reset and read again.
        // The field is looked up after the reopening.
        tabela.close();
        Criar(QStringLiteral("UPDATE Parametro SET Modelo = NULL"));
        tabela.open();
        db::Field &campo = tabela.fieldByName(QStringLiteral("Modelo"));
        const QString arquivo = tmp.caminho(frp3 ? QStringLiteral("fr3.xml") : QStringLiteral("fr2.xml"));
        // Setting the file dialog returns the one in force before, which is put back at the end of
        // the pass. The function captures arquivo by reference, and that variable dies with the
        // pass.
        auto dialogo = TRelatorioBase::DefinirDialogoDeModelo([&](QWidget *, const QString &, bool) { return arquivo; });
        QByteArray noCampo;
        Desenhista operador;
        operador.acao = [&](report::Designer &d) {
            // A null field can open as a report without pages, and a band needs a page to go on.
            if (d.editor().pageNames().isEmpty())
                d.editor().addPage();
            const QString pagina = d.editor().pageNames().constFirst();
            d.editor().addBand(pagina, report::BandType::ReportTitle, QStringLiteral("bndTitulo"));
            d.editor().addMemo(QStringLiteral("bndTitulo"), QRectF(0, 0, 100, 12), QStringLiteral("Título"));
            EXPECT_TRUE(d.save(false));
            // Kept as the reference for the steps below, which must leave the field alone until
            // the Yes.
            noCampo = campo.asBytes();
            // The save itself put the dataset in edit mode and did not post it.
            EXPECT_EQ(tabela.state(), db::DatasetState::Edit);
            // Save as: the file only.
            d.editor().addMemo(QStringLiteral("bndTitulo"), QRectF(0, 20, 100, 12), QStringLiteral("Só no arquivo"));
            // A save as returns false although the file was written, because the model being
            // edited, the one in the field, was not saved.
            EXPECT_FALSE(d.save(true));
            EXPECT_EQ(campo.asBytes(), noCampo);
            EXPECT_TRUE(QFile::exists(arquivo));
            // Abrir: No keeps the field, Yes reads the file into report and field.
            presenter.answers = {ui::ModalResult::No};
            EXPECT_FALSE(d.openReport());
            EXPECT_EQ(campo.asBytes(), noCampo);
            presenter.answers = {ui::ModalResult::Yes};
            EXPECT_TRUE(d.openReport());
            // The file also has the memo added after the plain save, so the field now holds a
            // different model from noCampo.
            EXPECT_EQ(campo.asBytes(), LerArquivo(arquivo));
        };
        ui::ScopedModalRunner executor(operador.executor());
        if (frp3)
            EditarModeloFrp3(campo, QStringLiteral("Modelo de etiqueta"), nullptr);
        else
            EditarModeloFr2(campo, QStringLiteral("Modelo de etiqueta"), nullptr);
        EXPECT_EQ(operador.tituloDoDesigner, QStringLiteral("Modelo de etiqueta"));
        EXPECT_TRUE(gravado().isEmpty()); // the caller posts
        tabela.post();
        // The last model put in the field, the one read from the file, is the one the post stores.
        EXPECT_EQ(gravado(), LerArquivo(arquivo));
        // One question for each openReport, the one answered No and the one answered Yes; the
        // saves asked nothing.
        ASSERT_EQ(presenter.shown.size(), 2u);
        EXPECT_EQ(presenter.shown[0].message.text,
                  QStringLiteral("Modelo atual será substituído e não poderá mais ser recuperado. Continuar ?"));
        // The messages and the file are cleared so that the counts and the file check of the
        // second pass speak for that pass alone.
        presenter.shown.clear();
        QFile::remove(arquivo);
        TRelatorioBase::DefinirDialogoDeModelo(dialogo);
    }
}

// A field whose content isn't a model of ours is said so, and no designer opens.
TEST_F(ModeloNoCampo, ConteudoQueNaoEModelo)
{
    tabela.edit();
    // Well-formed XML with a foreign root element, so it is the content that gets refused, not a
    // syntax error. It is never posted.
    tabela.fieldByName(QStringLiteral("Modelo")).setValue(QByteArray("<?xml version=\"1.0\"?><TfrxReport/>"));
    Desenhista operador;
    ui::ScopedModalRunner executor(operador.executor());
    EditarModeloFrp3(tabela.fieldByName(QStringLiteral("Modelo")), QStringLiteral("X"));
    EXPECT_FALSE(operador.aberto);
    // The failure reaches the operator as one message marked as an exception; it does not leave
    // EditarModeloFrp3 as a throw.
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].exception);
}

}
