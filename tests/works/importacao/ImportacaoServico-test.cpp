// Services imported from text files into a budget: the fixed and CSV formats and a formula of
// its own, a file with a failing line adding nothing and staying, a file imported whole moved
// after its commit, the same content refused a second time, folders never read as files.
#include "works/importacao/ImportacaoServico.h"
#include "works/support/BancoDaObra.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Text files are written to a temporary folder and imported as service rows of works 1, by direct
// call, through the options and progress windows, or through the works editor's dataset. The tests
// then query ServiçosObra and look at where the file ended up. Rows and file go together: a good
// file leaves its rows and moves to Histórico, while a failed or cancelled one leaves no rows and
// stays. The options and formats chosen in a window are kept, so that a later window or import in
// the same test reads them back. GanchoDaImportacao is a shared hook called during a run.
QString fixa(const char *codigo, const char *titulo, const char *unidade, const char *qtde)
{
    // The widths match the format C<20>S<100>U<20>Q<20>, so the quantity starts after 140
    // characters. Text is converted before it is padded, which makes the padding count characters,
    // not UTF-8 bytes. leftJustified does not cut by default, so a longer text would push the
    // later fields to the right.
    return QString::fromUtf8(codigo).leftJustified(20) + QString::fromUtf8(titulo).leftJustified(100) + QString::fromUtf8(unidade).leftJustified(20)
           + QString::fromUtf8(qtde);
}

// Works 1 is a budget with no services, so the counts in the tests are those of the imported rows.
class ImportacaoDeServicos : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        if (!ModuloDados)
            return;
        Executar("insert into Obra ([Número], Nome, Tipo) values (1, 'Escola', 'Orçamento')");
    }
    void TearDown() override
    {
        // The progress window test sets a hook that refers to a local window. It has to be cleared
        // here, or a later import would call it after that window is gone.
        GanchoDaImportacao = nullptr;
        BancoDaObra::TearDown();
    }
    // Writes UTF-8 text with CRLF after every line, the last included. The file closes when f goes
    // out of scope, so the content is on disk before an import reads it. A failed ASSERT leaves
    // just this helper, not the test that called it.
    void Arquivo(const QString &nome, const QStringList &linhas)
    {
        QFile f(QDir(pasta_.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    bool Existe(const QString &nome) { return QFileInfo::exists(QDir(pasta_.path()).filePath(nome)); }
    // The defaults are the fixed-width format that fixa produces and the *.txt mask; other formats
    // pass their definition, and their mask where it differs.
    TResultadoDaImportacaoDeServicos Importar(const char *formato = "C<20>S<100>U<20>Q<20>", const QString &definicao = {}, const char *mascara = "*.txt")
    {
        return ImportarServicosObra(ModuloDados->Empresa, 1, pasta_.path(), QString::fromUtf8(mascara), QString::fromUtf8(formato), definicao);
    }
    // The folder is deleted with the fixture, along with the Histórico subfolder that the import
    // makes in it.
    QTemporaryDir pasta_;
};

TEST_F(ImportacaoDeServicos, FormatoFixoLinhaDeOuroEArquivoParaOHistorico)
{
    // Cutting the second line at 130 characters ends it inside the unit field, after "m2", so the
    // quantity field is missing altogether.
    Arquivo(QStringLiteral("a.txt"), {fixa("01.02.03", "Alvenaria de tijolos", "m2", "125,50"), fixa("02", "Reboco", "m2", "").left(130)});
    const TResultadoDaImportacaoDeServicos r = Importar();
    // The message is evaluated only if the assertion fails, that is, when there is a first
    // occurrence to read.
    ASSERT_TRUE(r.ocorrencias.empty()) << r.ocorrencias[0].mensagem.toStdString();
    EXPECT_EQ(r.importados, 2);
    EXPECT_EQ(r.Resumo(), QString::fromUtf8("Foram importado(s) 2 item(ns) de 2 válido(s) analisado(s) em 1 arquivo(s)"));
    // The dots are dropped from the code, so 01.02.03 is stored as 010203.
    EXPECT_EQ(Valor(QString::fromUtf8("select [Código] from [ServiçosObra] where Titulo = 'Alvenaria de tijolos'")).toString(), QStringLiteral("010203"));
    // The quantity is read with a decimal comma: "125,50" becomes 125.5.
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Qtde from [ServiçosObra] where [Código] = '010203'")).toDouble(), 125.5);
    EXPECT_EQ(Valor(QString::fromUtf8("select UnidSol from [ServiçosObra] where [Código] = '010203'")).toString(), QStringLiteral("m2"));
    EXPECT_TRUE(Valor(QString::fromUtf8("select Qtde from [ServiçosObra] where [Código] = '02'")).isNull()) << "a short line has no quantity";
    EXPECT_FALSE(Existe(QStringLiteral("a.txt")));
    EXPECT_TRUE(Existe(QString::fromUtf8("Histórico/a.txt")));

    // the same content again, under another name: refused, nothing added, left in place
    Arquivo(QStringLiteral("b.txt"), {fixa("01.02.03", "Alvenaria de tijolos", "m2", "125,50"), fixa("02", "Reboco", "m2", "").left(130)});
    const TResultadoDaImportacaoDeServicos de_novo = Importar();
    ASSERT_EQ(de_novo.ocorrencias.size(), 1u);
    EXPECT_TRUE(de_novo.ocorrencias[0].mensagem.contains(QString::fromUtf8("já foi importado")));
    EXPECT_EQ(Contar("ServiçosObra"), 2);
    EXPECT_TRUE(Existe(QStringLiteral("b.txt")));
    // a new file of an old name goes beside the old one, never over it
    Arquivo(QStringLiteral("a.txt"), {fixa("03", "Pintura", "m2", "7")});
    EXPECT_EQ(Importar().importados, 1);
    EXPECT_TRUE(Existe(QString::fromUtf8("Histórico/a-1.txt")));
}

TEST_F(ImportacaoDeServicos, LinhaSeteFalhaEOArquivoFica)
{
    QStringList linhas;
    for (int i = 1; i <= 10; ++i)
        linhas << fixa(QString::number(i).toUtf8().constData(), "Serviço", "m", i == 7 ? "sete" : "1");
    Arquivo(QStringLiteral("a.txt"), linhas);
    // A second, valid file shows that a failure is confined to its own file: this one is imported
    // and moved in the same run.
    Arquivo(QStringLiteral("0.txt"), {fixa("9", "Primeiro", "m", "2")});
    QDir(pasta_.path()).mkdir(QStringLiteral("pasta.txt"));  // matches the mask; never read
    const TResultadoDaImportacaoDeServicos r = Importar();
    ASSERT_EQ(r.ocorrencias.size(), 1u);
    // Lines are counted from 1, so the number matches the one a text editor shows.
    EXPECT_EQ(r.ocorrencias[0].linha, 7);
    EXPECT_EQ(r.ocorrencias[0].arquivo, QStringLiteral("a.txt"));
    // The occurrence keeps the quantity as the text that was read, since it could not become a
    // number.
    EXPECT_EQ(r.ocorrencias[0].quantidade, QStringLiteral("sete"));
    EXPECT_EQ(Contar("ServiçosObra"), 1) << "only the other file";
    EXPECT_TRUE(Existe(QStringLiteral("a.txt")));
    EXPECT_TRUE(Existe(QString::fromUtf8("Histórico/0.txt")));
    // Two files were analysed, the failed one included; the folder that fits the mask is not
    // counted.
    EXPECT_EQ(r.arquivos, 2);
}

TEST_F(ImportacaoDeServicos, CsvEFormulaPropria)
{
    // Three cases: a plain line, a line that stops after the title, and a quoted title holding the
    // separator, followed by a quantity with a thousands dot.
    Arquivo(QStringLiteral("a.csv"), {QString::fromUtf8("1.1;Escavação manual;m3;10"), QString::fromUtf8("1.2;Escavação manual"),
                                      QString::fromUtf8("1.3;\"Aterro; compactado\";m3;1.234,5")});
    // For CSV the definition holds the separator and the quote character, here a semicolon and a
    // double quote.
    const TResultadoDaImportacaoDeServicos r = Importar("CSV", QStringLiteral(";\""), "*.csv");
    ASSERT_TRUE(r.ocorrencias.empty()) << r.ocorrencias[0].mensagem.toStdString();
    // Three lines give two valid ones and no occurrence: the line without unit and quantity is
    // passed over silently, not reported as a failure.
    EXPECT_EQ(r.validas, 2);
    EXPECT_EQ(Valor(QString::fromUtf8("select Titulo from [ServiçosObra] where [Código] = '11'")).toString(), QString::fromUtf8("Escavação manual"));
    // The title's inner semicolon must not split the field, or the quantity would be read from the
    // wrong place. In "1.234,5" the dot separates thousands and the comma decimals, giving 1234.5.
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Qtde from [ServiçosObra] where [Código] = '13'")).toDouble(), 1234.5);

    // a definition of its own: only lines starting with A or B; one without the validity fails
    Arquivo(QStringLiteral("b.txt"), {QStringLiteral("A01 Forro"), QStringLiteral("C02 Piso"), QStringLiteral("B03 Teto")});
    // The part after "::" lists the accepted values of the first character. "A01 Forro" thus gives
    // code A01 from characters 1 to 3 and title Forro from the fifth on, while "C02 Piso" is
    // skipped without an occurrence. The quoted 'm2' is a constant for every row.
    const QString propria = QString::fromUtf8("LctoVálido=Copy(Linha,1,1)::A,B\r\nCódigo=Copy(Linha,1,3)\r\nTitulo=Copy(Linha,5,20)\r\nUnidade='m2'");
    const TResultadoDaImportacaoDeServicos p = Importar("Personalizada", propria);
    ASSERT_TRUE(p.ocorrencias.empty()) << p.ocorrencias[0].mensagem.toStdString();
    EXPECT_EQ(p.importados, 2);
    EXPECT_EQ(Contar("ServiçosObra", QString::fromUtf8("[Código] in ('A01', 'B03')")), 2);
    Arquivo(QStringLiteral("c.txt"), {QStringLiteral("A04 Forro")});
    // b.txt has already moved to Histórico, so c.txt is the one file read and the missing rule
    // gives exactly one occurrence.
    const TResultadoDaImportacaoDeServicos sem = Importar("Personalizada", QString::fromUtf8("Código=Copy(Linha,1,3)"));
    ASSERT_EQ(sem.ocorrencias.size(), 1u);
    EXPECT_EQ(sem.ocorrencias[0].mensagem, QString::fromUtf8("Expressão não foi definida para a variável 'LctoVálido'. "));
}

}

#include "platform/ui/Modal.h"
#include "works/importacao/ImportacaoServicoJanela.h"

#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "works/editor/EdicaoObra.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

// The progress window the run left open.
TImportacaoServicosEvolucao *Evolucao()
{
    // The import call returns just a bool, so its window has to be looked up among the
    // application's top-level ones. The first match is returned, or null when none is open.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TImportacaoServicosEvolucao *>(w))
            return e;
    return nullptr;
}

// The options window keeps folder, mask and format per user, and its OK runs the import with
// the chosen format, the summary shown.
TEST_F(ImportacaoDeServicos, JanelaDeOpcoesLembraEImporta)
{
    Arquivo(QStringLiteral("a.txt"), {fixa("01.02.03", "Alvenaria de tijolos", "m2", "125,50")});
    // While it is in scope the runner answers modal windows in place of an operator. A window
    // other than the options one is simply accepted.
    ui::ScopedModalRunner opcoes([&](QWidget *w) {
        auto *j = qobject_cast<TImportacaoServico *>(w);
        if (!j)
            return int(ui::ModalResult::Ok);
        EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Serviços para orçamento: Importação"));
        j->edtPasta->setText(pasta_.path());
        j->edtMascara->setText(QStringLiteral("*.txt"));
        // Index 1 is the fixed-width format, the one a.txt was written in; 0 is the custom format
        // and 2 is CSV.
        j->edtFormato->setCurrentIndex(1);
        return int(ui::ModalResult::Ok);
    });
    EXPECT_TRUE(ImportarServicosDaObra(nullptr, 1));
    EXPECT_EQ(Contar("ServiçosObra", QString::fromUtf8("[Código] = '010203'")), 1);
    // the progress window stays with its summary until the operator's "OK"
    std::unique_ptr<TImportacaoServicosEvolucao> evolucao(Evolucao());
    ASSERT_TRUE(evolucao);
    EXPECT_EQ(evolucao->windowTitle(), QString::fromUtf8("Importação concluída"));
    EXPECT_EQ(evolucao->lblFase->text(), QString::fromUtf8("Foram importado(s) 1 item(ns) de 1 válido(s) analisado(s) em 1 arquivo(s)"));
    // A finished run must leave the bar full, whatever maximum it was given.
    EXPECT_EQ(evolucao->pgbEvolucao->value(), evolucao->pgbEvolucao->maximum());
    // isVisibleTo tells whether the label would show along with its window, so the check does not
    // depend on the window being on screen. Nothing failed, so there is nothing to print.
    EXPECT_FALSE(evolucao->lblImprimir->isVisibleTo(evolucao.get()));
    // The pointer above already owns the window, which therefore must not also delete itself on
    // closing.
    evolucao->LiberarAoFechar = false;
    // A newly built window can know the folder, mask and format only from what the first one
    // stored.
    TImportacaoServico outra(nullptr);
    EXPECT_EQ(outra.edtPasta->text(), pasta_.path());
    EXPECT_EQ(outra.edtMascara->text(), QStringLiteral("*.txt"));
    EXPECT_EQ(outra.edtFormato->currentIndex(), 1);
}

// A failing line is listed with its values and "Imprimir" shows; a cancel between lines rolls
// the file being read back, leaves it in place and lists it.
TEST_F(ImportacaoDeServicos, JanelaDeEvolucaoListaFalhasECancela)
{
    // a.txt fails by its quantity, while b.txt has two good lines and would be imported if it were
    // not cancelled.
    Arquivo(QStringLiteral("a.txt"), {fixa("01", "Alvenaria", "m2", "abc")});
    Arquivo(QStringLiteral("b.txt"), {fixa("02", "Reboco", "m2", "1"), fixa("03", "Pintura", "m2", "2")});
    {
        TImportacaoServicosEvolucao janela;
        janela.LiberarAoFechar = false;
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Importando serviços para orçamento"));
        // the operator asks to stop while b.txt's first line is written
        GanchoDaImportacao = [&janela](const QString &arquivo, int) {
            if (arquivo == u"b.txt")
                janela.PedidoDeCancelamento = true;
        };
        // Returns the number of imported services: 0, as one file failed and the other was undone.
        EXPECT_EQ(janela.Importar(1, pasta_.path(), QStringLiteral("*.txt"), QStringLiteral("C<20>S<100>U<20>Q<20>"), {}), 0);
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Importação cancelada"));
        ASSERT_EQ(janela.lstOcorrencias->topLevelItemCount(), 2);
        QTreeWidgetItem *linha = janela.lstOcorrencias->topLevelItem(0);
        EXPECT_EQ(linha->text(1), QStringLiteral("a.txt"));
        EXPECT_EQ(linha->text(2), QStringLiteral("1"));
        EXPECT_EQ(linha->text(3), QStringLiteral("01"));
        EXPECT_EQ(linha->text(4), QStringLiteral("Alvenaria"));
        // The rejected text is shown as it came, so the operator can find it in the file.
        EXPECT_EQ(linha->text(6), QStringLiteral("abc"));
        QTreeWidgetItem *cancelada = janela.lstOcorrencias->topLevelItem(1);
        EXPECT_EQ(cancelada->text(0), QString::fromUtf8("Importação cancelada pelo operador"));
        EXPECT_EQ(cancelada->text(1), QStringLiteral("b.txt"));
        // The cancellation concerns the file as a whole, so its line column is blank.
        EXPECT_EQ(cancelada->text(2), QString());
        EXPECT_TRUE(janela.lblImprimir->isVisibleTo(&janela));
        janela.close();
    }
    EXPECT_EQ(Contar("ServiçosObra"), 0);
    EXPECT_TRUE(Existe(QStringLiteral("a.txt")));
    EXPECT_TRUE(Existe(QStringLiteral("b.txt")));
}

// "Editar" writes the custom format's definition through the text editor, and the import then
// reads lines by it; closed without a save nothing is written.
TEST_F(ImportacaoDeServicos, FormatoPersonalizadoEditadoEUsado)
{
    // "A12Fundação" is accepted for its A, gives code 12 from characters 2 and 3 and title
    // Fundação from the fourth on; unit and quantity are constants. Lines end in a bare \n here,
    // and in \r\n in the definition used for the direct call.
    const QString definicao = QString::fromUtf8("LctoVálido=Copy(Linha,1,1)::A\nCódigo=Copy(Linha,2,2)\nTitulo=Copy(Linha,4,20)\nUnidade='m2'\nQtde='3'");
    {
        // Plays the operator in the text editor: replaces the text, saves, then closes with
        // Cancel. The save action alone stores the definition, so the Cancel must not undo it.
        ui::ScopedModalRunner editor([&](QWidget *w) {
            auto *fto = qobject_cast<TRelatorioFrpFTO *>(w);
            EXPECT_TRUE(fto);
            if (!fto)
                return int(ui::ModalResult::Cancel);
            EXPECT_EQ(fto->windowTitle(), ChaveDoFormatoDeServicos(QStringLiteral("Personalizada")));
            fto->edtFTO->selectAll();
            fto->edtFTO->textCursor().insertText(definicao);
            fto->actSalvar->trigger();
            return int(ui::ModalResult::Cancel);
        });
        TImportacaoServico opcoes(nullptr);
        opcoes.edtFormato->setCurrentIndex(0);
        EXPECT_TRUE(opcoes.lblEditar->isEnabled());
        opcoes.EditarFormato();
        // Five lines come back, one for each variable defined, so the text survived the round trip
        // through the editor.
        EXPECT_EQ(opcoes.Definicao().split(u'\n').size(), 5);
    }
    {
        // Here the editor is closed without the save action, and the CSV format must get no row in
        // Opções.
        ui::ScopedModalRunner fechado([](QWidget *) { return int(ui::ModalResult::Cancel); });
        TImportacaoServico opcoes(nullptr);
        opcoes.edtFormato->setCurrentIndex(2);
        opcoes.EditarFormato();
        EXPECT_EQ(Contar("Opções", QString::fromUtf8("Identificador = '%1'").arg(ChaveDoFormatoDeServicos(QStringLiteral("CSV")))), 0);
    }
    // A new window has to read the definition from storage, so the import below uses the saved
    // text and not what an earlier window held.
    TImportacaoServico opcoes(nullptr);
    opcoes.edtFormato->setCurrentIndex(0);
    // The second line starts with B, which this definition does not accept, so one service is
    // imported of the two lines.
    Arquivo(QStringLiteral("p.txt"), {QStringLiteral("A12Fundação"), QStringLiteral("B13Telhado")});
    const TResultadoDaImportacaoDeServicos r = Importar("Personalizada", opcoes.Definicao());
    EXPECT_EQ(r.importados, 1);
    EXPECT_EQ(Valor(QString::fromUtf8("select Titulo from [ServiçosObra] where [Código] = '12'")).toString(), QString::fromUtf8("Fundação"));
}

// Through the works editor's rows: its new-row rules apply, and a file that fails rolls back
// what its rows had posted.
TEST_F(ImportacaoDeServicos, PelasLinhasDoEditor)
{
    Arquivo(QStringLiteral("a.txt"), {fixa("01", "Alvenaria", "m2", "2")});
    // The second line's quantity "x" fails after the first one was posted, so the rollback has a
    // row to undo.
    Arquivo(QStringLiteral("b.txt"), {fixa("02", "Reboco", "m2", "1"), fixa("03", "Pintura", "m2", "x")});
    TEdicaoObra editor(nullptr, nullptr, 2, QString::fromUtf8("Importação"));
    // The works is loaded first, because the import below adds its rows through this editor's
    // services dataset.
    editor.Carregar(1);
    TImportacaoServicosEvolucao janela;
    janela.LiberarAoFechar = false;
    EXPECT_EQ(janela.Importar(1, pasta_.path(), QStringLiteral("*.txt"), QStringLiteral("C<20>S<100>U<20>Q<20>"), {}, &editor.qryServicosObra), 1);
    // No field of the file sets Produção, so the 1 must come from the editor's rules for new rows.
    EXPECT_EQ(Valor(QString::fromUtf8("select [Produção] from [ServiçosObra] where [Código] = '01'")).toInt(), 1);
    EXPECT_EQ(Contar("ServiçosObra"), 1) << "b.txt rolled back whole";
    // The dataset must not be left inserting or editing after the failed file, so the editor can
    // go on using it.
    EXPECT_EQ(editor.qryServicosObra.state(), db::DatasetState::Browse);
    janela.close();
}

}
