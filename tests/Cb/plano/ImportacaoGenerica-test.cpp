// The generic accounting import: a layout of expressions over each line, every line validated by
// the database before anything is written, each file one transaction, moved into "Histórico"
// only after its commit, and a content imported once refused again.
#include "Cb/plano/ImportacaoGenerica.h"
#include "database/procedures/IntercambioContabil.h"
#include "database/procedures/PlanoDeContas.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A line of the fixture's fixed layout: the kind (L an entry), the date, the branch, the debit
// account, the amount right-aligned in 10, the cost centre, the standard history's code and the
// history.
QString Linha(const char *tipo, const char *data, const char *conta, const char *valor, const char *centro, const char *numhis,
              const char *historico)
{
    // Gives fixed columns counted from 1: kind 1, date 2 to 11, branch 12 to 14, account 15 to 18,
    // amount 19 to 28, cost centre 29 to 31, history code 32, history from 33. Only the amount is
    // padded here, so callers must pass the other fields at full width, as in "11  " for a short
    // account or " " for no code.
    return QString::fromUtf8(tipo) + QString::fromUtf8(data) + QStringLiteral("001") + QString::fromUtf8(conta)
           + QString::fromUtf8(valor).rightJustified(10) + QString::fromUtf8(centro) + QString::fromUtf8(numhis)
           + QString::fromUtf8(historico);
}

// Each item is a name, "=" and an expression over `Linha`, with Copy counting from 1 in the
// columns built above. The "::L" of the first item is the value that makes a line an entry, so a
// line of kind "X" is skipped. CODCTACR is a constant: with cost centre 101, whose code is 1,
// "110?" becomes 1101. One test drops the first item by position, so it must stay first.
const QStringList kFormato = {
    QString::fromUtf8("LctoVálido=Copy(Linha,1,1)::L"),
    QStringLiteral("DATA=Copy(Linha,2,10)"),
    QStringLiteral("filial=Copy(Linha,12,3)"), // names are matched without regard to case
    QStringLiteral("CODCTADB=Copy(Linha,15,4)"),
    QStringLiteral("CODCTACR='110?'"),         // the cost centre's accounting code fills the "?"
    QStringLiteral("VALOR=Trim(Copy(Linha,19,10))"),
    QStringLiteral("CONTACC=Copy(Linha,29,3)"),
    QStringLiteral("NUMHIS=Trim(Copy(Linha,32,1))"),
    QStringLiteral("HISTORICO=Copy(Linha,33,40)"),
};

// Each test writes files into a folder of its own, runs the import over that folder and then looks
// at three things: the tables, the messages returned and where the file ended up.
class ImportacaoGenerica : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        database::RegistrarFuncoesDoIntercambioContabil();
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Adm(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX'"));
        // The branch that `Linha` puts in every line. The validation refuses a branch that isn't
        // registered.
        Adm(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('001', 'Matriz')"));
        Adm(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2024-01-01 00:00:00')"));
        // 1101 and 1102 are what "110?" becomes for the two cost centres below. Account 11 is of
        // type "S", there to be refused as not analytic.
        Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                           "(1, '1101', 'Caixa', 'D', 'A'), (1, '1102', 'Bancos', 'D', 'A'), (1, '3070', 'Despesas', 'D', 'A'), "
                           "(1, '11', 'Disponível', 'D', 'S')"));
        // CODCONT is the code that replaces the "?": 1 for centre 101 and 2 for centre 102.
        Adm(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST, CODCONT) values ('101', 'Obra A', '1'), ('102', 'Obra B', '2')"));
        // A line with history code 5 gets this text ahead of its own, "NF 1" becoming "Pagamento
        // de NF 1".
        Adm(QStringLiteral("insert into LCBA3 (NUMHIS, A03_DESHST) values (5, 'Pagamento de')"));
        pastaDosArquivos = tmp.caminho(QStringLiteral("intercambio"));
        QDir().mkpath(pastaDosArquivos);
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Each row as its fields joined by "|". A null is written as "null" so that it differs from an
    // empty text, and the trim keeps padding out of the comparison.
    static QStringList Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (int i = 0; i < d.fieldCount(); ++i)
                campos << (d.field(i).isNull() ? QStringLiteral("null") : d.field(i).asString().trimmed());
            r << campos.join(u'|');
        }
        return r;
    }
    // What the import may have written, as one text.
    static QStringList Tabelas()
    {
        // Journal lines come in the order they were written, so the expected lists also fix that
        // order. An empty list means that all three tables are empty, which the refusal test
        // relies on.
        return Linhas(QStringLiteral("select NUMLCT, Data, Filial, Tipo from LCBA2Hdr order by NUMLCT"))
               + Linhas(QStringLiteral("select A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, CONTACC, NUMPLC from LCBA2 order by ID"))
               + Linhas(QStringLiteral("select Arquivo from ImportacaoContabilArquivo order by ID"));
    }
    // Writes Latin-1 text with CR LF after every line, the last included. The assertion leaves
    // only this helper, so a test goes on after a failure here.
    void Gravar(const QString &nome, const QStringList &linhas) const
    {
        QFile f(pastaDosArquivos + u'/' + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
    bool NoHistorico(const QString &nome) const { return QFile::exists(pastaDosArquivos + QStringLiteral("/Histórico/") + nome); }
    bool NaPasta(const QString &nome) const { return QFile::exists(pastaDosArquivos + u'/' + nome); }
    // With `porLinha` false the whole file makes one entry under one header, and with true each
    // line makes its own. All files matching "*.txt" in the folder are taken, so a test must not
    // leave one behind for its next run.
    ctb::TResultadoDaImportacaoGenerica Importar(bool porLinha, const QStringList &formato = kFormato) const
    {
        return ctb::ImportarContabilGenerica(pastaDosArquivos, QStringLiteral("*.txt"), formato, porLinha);
    }
    // All occurrences in readable form, for the text shown when an expectation fails.
    static QStringList Mensagens(const ctb::TResultadoDaImportacaoGenerica &r)
    {
        QStringList m;
        for (const auto &o : r.Ocorrencias)
            m << QStringLiteral("%1|%2|%3|%4").arg(o.Mensagem).arg(o.Linha).arg(o.Lado, o.Conta);
        return m;
    }

    QString pastaDosArquivos;
};

// Four lines, three of them entries. The amounts are written in three ways, with a decimal comma,
// with a thousands point as well, and with a decimal point. The third line is of kind "X" and must
// leave no trace.
const QStringList kArquivo = {
    Linha("L", "05/03/2024", "3070", "150,25", "101", "5", "NF 1"),
    Linha("L", "06/03/2024", "3070", "1.000,00", "102", " ", "Aluguel"),
    Linha("X", "07/03/2024", "3070", "9,99", "101", " ", "Linha de controle"),
    Linha("L", "07/03/2024", "3070", "10.5", "101", " ", "Tarifa"),
};

} // namespace

TEST(FormatoGenerico, NomesDoFormato)
{
    QStringList nomes;
    for (const auto &n : ctb::NomesDoFormatoGenerico())
        nomes << QString::fromUtf8(n.nome);
    // The order counts as well as the spelling, since whole lists are compared.
    EXPECT_EQ(nomes, (QStringList{QString::fromUtf8("LctoVálido"), QStringLiteral("DATA"), QStringLiteral("FILIAL"), QStringLiteral("CODCTADB"),
                                  QStringLiteral("CODCTACR"), QStringLiteral("VALOR"), QStringLiteral("CONTACC"), QStringLiteral("HISTORICO"),
                                  QStringLiteral("NUMHIS")}));
}

TEST_F(ImportacaoGenerica, UmLancamentoPorArquivoComLinhasExatasMovidoParaOHistorico)
{
    Gravar(QStringLiteral("lotes.txt"), kArquivo);
    const ctb::TResultadoDaImportacaoGenerica r = Importar(false);
    // The 3 counts the lines imported, although they share a single header in this mode.
    EXPECT_EQ(r.Resumo, QStringLiteral("Foram importados 3 lançamentos")) << Mensagens(r).join(u'\n').toStdString();
    // the header from the file's second line; debit then credit per entry line, "110?" taking the
    // cost centre's code; the line the layout skips writes nothing
    EXPECT_EQ(Tabelas(), (QStringList{
                             QStringLiteral("1|06/03/2024|001|Comum"),
                             QStringLiteral("1|3070|D|150,25|Pagamento de NF 1|101|1"),
                             QStringLiteral("1|1101|C|150,25|Pagamento de NF 1|101|1"),
                             QStringLiteral("1|3070|D|1000|Aluguel|102|1"),
                             QStringLiteral("1|1102|C|1000|Aluguel|102|1"),
                             QStringLiteral("1|3070|D|10,5|Tarifa|101|1"),
                             QStringLiteral("1|1101|C|10,5|Tarifa|101|1"),
                             QStringLiteral("lotes.txt"),
                         }));
    EXPECT_TRUE(NoHistorico(QStringLiteral("lotes.txt")));
    // The file is moved and not copied, so the next run won't meet it again.
    EXPECT_FALSE(NaPasta(QStringLiteral("lotes.txt")));
}

TEST_F(ImportacaoGenerica, UmLancamentoPorLinhaSemCabecalhoParaALinhaPulada)
{
    Gravar(QStringLiteral("lotes.txt"), kArquivo);
    // The same file as in the test above, now giving three entries, each with the date of its own
    // line.
    const ctb::TResultadoDaImportacaoGenerica r = Importar(true);
    EXPECT_EQ(r.Resumo, QStringLiteral("Foram importados 3 lançamentos")) << Mensagens(r).join(u'\n').toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("select h.NUMLCT, h.Data, count(*) from LCBA2Hdr h join LCBA2 l on l.A02_NUMLCT = h.NUMLCT "
                                    "group by h.NUMLCT, h.Data order by h.NUMLCT")),
              (QStringList{QStringLiteral("1|05/03/2024|2"), QStringLiteral("2|06/03/2024|2"), QStringLiteral("3|07/03/2024|2")}));
    // The join above can't show a header that has no lines, so the headers are counted again
    // alone. A fourth one would be the skipped line's.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from LCBA2Hdr")), QStringList{QStringLiteral("3")});
}

TEST_F(ImportacaoGenerica, RecusasNaoGravamNadaEDeixamOArquivo)
{
    // Two kinds of failure, told apart by the summary. A line refused by the validation gives the
    // number of lines in error, while a file that passes it and fails during the import counts as
    // no file to import. In "centro", centre 109 has no code to give, so the "?" stays and the
    // complaint is about account "110?" and not about the centre.
    const struct {
        const char *nome;
        QStringList linhas;
        QStringList formato;
        bool porLinha;
        const char *mensagem;
        // The line that the first occurrence must name, counted from 1. It is 0 where the fault
        // belongs to the file as a whole, as with the missing second line.
        int linha;
        const char *resumo;
    } casos[] = {
        // the database refuses the line: the file is not even opened for writing
        {"conta", {kArquivo[0], Linha("L", "06/03/2024", "11  ", "5,00", "101", " ", "Sintética")}, kFormato, false,
         "Linha 2: conta de débito '11' não é uma conta analítica ativa do plano de contas em vigor em 06/03/2024", 2,
         "Arquivo não pode ser importado porque contém 1 linhas com Erro"},
        {"data", {Linha("L", "31/02/2024", "3070", "5,00", "101", " ", "Data")}, kFormato, true,
         "Linha 1: data '31/02/2024' inválida", 1, "Arquivo não pode ser importado porque contém 1 linhas com Erro"},
        {"valor", {Linha("L", "05/03/2024", "3070", "10,005", "101", " ", "Valor")}, kFormato, true,
         "Linha 1: valor '10,005' inválido", 1, "Arquivo não pode ser importado porque contém 1 linhas com Erro"},
        {"centro", {Linha("L", "05/03/2024", "3070", "10,00", "109", " ", "Centro")}, kFormato, true,
         "Linha 1: conta de crédito '110?' não é uma conta analítica ativa do plano de contas em vigor em 05/03/2024", 1,
         "Arquivo não pode ser importado porque contém 1 linhas com Erro"},
        // validated, then every line fails its import: rolled back
        {"sem-lctovalido", kArquivo, kFormato.mid(1), false, "Expressão não foi definida para a variável 'LctoVálido'. ", 1,
         "Não há arquivo com lançamentos contábeis a ser importado"},
        // one entry per file takes its header from the second line
        {"uma-linha", {kArquivo[0]}, kFormato, false, "Não foi possível gerar registro contábil.", 0,
         "Não há arquivo com lançamentos contábeis a ser importado"},
    };
    for (const auto &c : casos) {
        const QString arquivo = QString::fromUtf8(c.nome) + QStringLiteral(".txt");
        Gravar(arquivo, c.linhas);
        const ctb::TResultadoDaImportacaoGenerica r = Importar(c.porLinha, c.formato);
        ASSERT_FALSE(r.Ocorrencias.empty()) << c.nome;
        EXPECT_EQ(r.Ocorrencias.front().Mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(r.Ocorrencias.front().Linha, c.linha) << c.nome;
        // The debit side is listed first. Only the first occurrence is compared, and a refused
        // line gives one for each side.
        EXPECT_EQ(r.Ocorrencias.front().Lado, QStringLiteral("DB")) << c.nome;
        EXPECT_EQ(r.Resumo, QString::fromUtf8(c.resumo)) << c.nome;
        // No case may leave a row, so the tables are still empty when the next one starts.
        EXPECT_TRUE(Tabelas().isEmpty()) << c.nome << ": " << Tabelas().join(u'\n').toStdString();
        EXPECT_TRUE(NaPasta(arquivo)) << c.nome;
        // A refused file stays in the folder, where the "*.txt" of the next case would pick it up
        // again.
        QFile::remove(pastaDosArquivos + u'/' + arquivo);
    }
}

TEST_F(ImportacaoGenerica, OMesmoConteudoNaoEImportadoDuasVezes)
{
    Gravar(QStringLiteral("marco.txt"), kArquivo);
    // This run moves marco.txt into "Histórico", so the second run finds only the new file.
    ASSERT_EQ(Importar(false).Resumo, QStringLiteral("Foram importados 3 lançamentos"));
    const QStringList antes = Tabelas();
    Gravar(QStringLiteral("marco-de-novo.txt"), kArquivo);
    const ctb::TResultadoDaImportacaoGenerica r = Importar(false);
    ASSERT_FALSE(r.Ocorrencias.empty());
    // The message ends with the name under which the content was first imported, not the name it
    // has now.
    EXPECT_TRUE(r.Ocorrencias.front().Mensagem.endsWith(QStringLiteral("já foi importado (marco.txt)"))) << Mensagens(r).join(u'\n').toStdString();
    EXPECT_EQ(Tabelas(), antes);
    // A file refused as a repeat stays where it was, like one with an error.
    EXPECT_TRUE(NaPasta(QStringLiteral("marco-de-novo.txt")));
}

TEST_F(ImportacaoGenerica, VerificacaoDasLinhasNoBanco)
{
    // Calls the database function that judges one line. Each refused case has a single wrong
    // value, so the message shows which check answered. Both "1.234,56" and "1234.56" are good
    // amounts and an empty cost centre is allowed, but "5/3/2024" fails for want of two-digit day
    // and month, and a date in 2023 comes before the only plan.
    const struct {
        const char *data, *filial, *debito, *credito, *valor, *centro, *msg;
    } casos[] = {
        {"05/03/2024", "001", "3070", "1101", "1.234,56", "101", "OK"},
        {"05/03/2024", "001", "3070", "1101", "1234.56", "", "OK"},
        {"5/3/2024", "001", "3070", "1101", "1,00", "", "Linha 7: data '5/3/2024' inválida"},
        {"05/03/2023", "001", "3070", "1101", "1,00", "", "Linha 7: não há plano de contas em vigor em 05/03/2023"},
        {"05/03/2024", "009", "3070", "1101", "1,00", "", "Linha 7: filial '009' não cadastrada"},
        {"05/03/2024", "001", "3070", "9999", "1,00", "",
         "Linha 7: conta de crédito '9999' não é uma conta analítica ativa do plano de contas em vigor em 05/03/2024"},
        {"05/03/2024", "001", "3070", "1101", "0", "", "Linha 7: valor '0' inválido"},
        {"05/03/2024", "001", "3070", "1101", "1,2,3", "", "Linha 7: valor '1,2,3' inválido"},
        {"05/03/2024", "001", "3070", "1101", "1,00", "999", "Linha 7: centro de custo '999' não cadastrado"},
    };
    for (const auto &c : casos) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        // The values are bound as the texts cut from the file, so judging dates and amounts is
        // left to the function. Only the line number goes in as a number.
        d.setSql(QStringLiteral("select dbo.VerificaDadosimportacaoCO(:D, :F, :DB, :CR, :V, :CC, :L) as Msg"));
        d.paramByName(QStringLiteral("D")).setValue(QString::fromUtf8(c.data));
        d.paramByName(QStringLiteral("F")).setValue(QString::fromUtf8(c.filial));
        d.paramByName(QStringLiteral("DB")).setValue(QString::fromUtf8(c.debito));
        d.paramByName(QStringLiteral("CR")).setValue(QString::fromUtf8(c.credito));
        d.paramByName(QStringLiteral("V")).setValue(QString::fromUtf8(c.valor));
        d.paramByName(QStringLiteral("CC")).setValue(QString::fromUtf8(c.centro));
        // The function puts this number into its messages, hence the "Linha 7" in all the refusals
        // expected.
        d.paramByName(QStringLiteral("L")).setValue(7);
        d.open();
        EXPECT_EQ(d.fieldByName(QStringLiteral("Msg")).asString(), QString::fromUtf8(c.msg)) << c.data << " " << c.valor;
    }
}

// The progress window's list of what went wrong printed under its title by "Imprimir", shown only
// when there is something to print; and the layout edited in the text-layout editor, its Opções
// row made by the first save.
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

TEST_F(ImportacaoGenerica, ListaDeErrosImpressaPeloLink)
{
    // The second line has the synthetic account 11, so the import returns occurrences without
    // writing anything.
    Gravar(QStringLiteral("conta.txt"), {kArquivo[0], Linha("L", "06/03/2024", "11  ", "5,00", "101", " ", "Sintética")});
    const ctb::TResultadoDaImportacaoGenerica r = Importar(false);
    TImportacaoContabilGenericaEvolucao vazia;
    vazia.Listar({});
    // The window is never shown here, so isVisible would be false in both cases. isVisibleTo tells
    // whether the link would appear once the window did.
    EXPECT_FALSE(vazia.lblImprimir->isVisibleTo(&vazia));
    TImportacaoContabilGenericaEvolucao e;
    e.Listar(r.Ocorrencias);
    ASSERT_TRUE(e.lblImprimir->isVisibleTo(&e));
    QString titulo;
    QStringList impressas;
    // Kept and put back around the single click, because the hook is shared by the whole program
    // and the replacement refers to this test's variables.
    const auto anterior = GanchosEvolucao().imprimirLista;
    GanchosEvolucao().imprimirLista = [&](const QString &t, const QTreeWidget &lista) {
        titulo = t;
        // Column 7 holds the side and column 2 the line number, so the refused line reads "DB 2"
        // and then "CR 2".
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            impressas << lista.topLevelItem(i)->text(7) + u' ' + lista.topLevelItem(i)->text(2);
    };
    emit e.lblImprimir->linkActivated(QStringLiteral("#"));
    GanchosEvolucao().imprimirLista = anterior;
    EXPECT_EQ(titulo, QString::fromUtf8("Importação de lançamentos contábeis"));
    // the refused line's two sides
    EXPECT_EQ(impressas, (QStringList{QStringLiteral("DB 2"), QStringLiteral("CR 2")}));
}

TEST_F(ImportacaoGenerica, FormatoEditadoNoEditorDeLayouts)
{
    // Two rounds on purpose: the first starts with no layout stored and its save has to create the
    // row, the second adds to what the first one saved.
    for (const QString &acrescimo : {QStringLiteral("DATA=Copy(Linha,2,10)"), QStringLiteral("FILIAL='001'")}) {
        SCOPED_TRACE(acrescimo.toStdString());
        QStringList antes;
        ModuloDados->LerOpcoes(ctb::IdentificadorDoFormatoGenerico(), antes);
        bool aberto = false;
        // Plays the user in the editor: checks what it shows, adds a line, saves and closes. It
        // returns Cancel even after the save, so the layout must be stored by the save action and
        // not by the way the window closes.
        ui::ScopedModalRunner executor([&](QWidget *w) {
            auto *editor = qobject_cast<TRelatorioFrpFTO *>(w);
            EXPECT_TRUE(editor);
            if (!editor)
                return int(ui::ModalResult::Cancel);
            // Tells the test that the editor did open. Without it, a call that opened nothing
            // would skip the checks in here unnoticed.
            aberto = true;
            EXPECT_EQ(editor->windowTitle(), ctb::IdentificadorDoFormatoGenerico());
            EXPECT_EQ(editor->edtFTO->toPlainText(), antes.join(u'\n'));
            editor->edtFTO->moveCursor(QTextCursor::End);
            // The line break goes in only when there is text already, or the first layout would
            // begin with an empty line.
            editor->edtFTO->textCursor().insertText((antes.isEmpty() ? QString() : QStringLiteral("\n")) + acrescimo);
            editor->actSalvar->trigger();
            return int(ui::ModalResult::Cancel);
        });
        TImportacaoContabilGenerica dialogo;
        dialogo.EditarFormato();
        EXPECT_TRUE(aberto);
        QStringList depois;
        ModuloDados->LerOpcoes(ctb::IdentificadorDoFormatoGenerico(), depois);
        // The layout is read back from the options: the earlier lines unchanged and in order, with
        // the new one at the end.
        EXPECT_EQ(depois, antes + QStringList{acrescimo});
    }
    // closed without a save, nothing changes
    QStringList antes;
    ModuloDados->LerOpcoes(ctb::IdentificadorDoFormatoGenerico(), antes);
    {
        // Closes the editor at once. The block also ends the runner and the dialog before the
        // options are read again.
        ui::ScopedModalRunner executor([&](QWidget *) { return int(ui::ModalResult::Cancel); });
        TImportacaoContabilGenerica dialogo;
        dialogo.EditarFormato();
    }
    QStringList depois;
    ModuloDados->LerOpcoes(ctb::IdentificadorDoFormatoGenerico(), depois);
    EXPECT_EQ(depois, antes);
}
