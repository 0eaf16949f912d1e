// The layout 2.00 desk on a real company: opened by its handler, its caption; the list's kinds,
// states, marks and period; the order clause of a clicked title; the state-to-commands rule as
// a table; "Gerar" through the window.
#include "nfe/servico/ServicoNFe.h"
#include "nfe/support/NotaNoBanco.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/ServicoNFeFalso.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "nfe/DialogosNfe.h"
#include "nfe/servico/StatusEContingencia.h"
#include "nfe/v2/BotoesNfeV2.h"
#include "nfe/v2/ContextoNfeV2.h"
#include "nfe/v2/ListaNfeV2.h"
#include "nfe/v2/MontarEnvioNfeV2.h"
#include "nfe/impressao/Danfe.h"
#include "nfe/impressao/EmailDaNota.h"
#include "nfe/v2/ConferenciaNfeV2.h"
#include "nfe/v2/EmailNfeV2.h"
#include "nfe/v2/EnvioNfeV2.h"
#include "nfe/v2/GeracaoNfeV2.h"
#include "platform/mail/servidor/MimeReader.h"
#include "platform/mail/servidor/SmtpTestServer.h"
#include "platform/report/Export.h"
#include "Repositorio/core/Conexao.h"
#include "platform/db/Connection.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

// named: the folder's tests are built as one file
namespace testes_balcao_nfe_v2 {

using nfe::v2::TMontarEnvioNfeV2;

// A company seeded so that its rows cover the list's rules, with a fake component in place of the
// one that signs and sends. Tests open the window, set the period and branch through Periodo,
// choose a row with Selecionar and press a button, then compare the messages shown, the panes, the
// tables and the calls the fake noted.
class BalcaoV2NoBanco : public testsupport::EmpresaNoBanco {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        database::RegistrarProcedimentosDeNumeracao();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The factory hands the fake to the code that asks for it and keeps a plain pointer,
        // without ownership, for scripting answers. The pointer is null until the factory first
        // runs, which is why tests check it after opening a window. The function captures this
        // object, so it must not outlive the test.
        nfe::DefinirFabricaDeServicoNFe([this] {
            auto s = std::make_unique<testsupport::ServicoNFeFalso>();
            s->VersaoFalsa = QStringLiteral("9.9.9");
            servico = s.get();
            return s;
        });
        pastaNotas = tmp.caminho(QStringLiteral("notas"));
        QDir().mkpath(pastaNotas);
        // The names are chosen for the checks. The ampersand of customer 8 is printed as "e" in
        // the DANFE proof, and customer 9 starts with no e-mail, which the e-mail tests fill in.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, EMAIL, ESTADO, CIDADE) values "
                                                            "(8, 'Silva & Filhos', '11222333000181', 's@f.com', 'SP', 'São Paulo'), "
                                                            "(9, 'Bruno Ávila', '12345678909', null, 'SP', 'São Paulo')"),
                                             false, &ModuloDados->Geral));
        // Three kinds, of which one belongs in the list: NFE has model 55, NFC is model 65, and
        // NFT is model 55 but issued by third parties.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL, [EmissãoTerceiros]) values "
                                                               "('NFE', 'NF-e', '55', null), ('NFC', 'NFC-e', '65', null), ('NFT', 'De terceiros', '55', 'S')"),
                                             false, &ModuloDados->Geral));
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CODFIS (CODFIS, DESCCOD) values ('5102', 'Venda'), ('5929', 'Cupom'), ('1102', 'Compra')"),
                                             false, &ModuloDados->Geral));
        // The statements below update PARFN. On an empty table an update changes nothing and
        // reports no error, so a row must exist first.
        if (Valor(QStringLiteral("select count(*) from PARFN")).toInt() == 0)
            Executar(QStringLiteral("insert into PARFN default values"));
        // Run one by one in this order, since later statements use earlier rows. Within branch 01
        // and March, document 4 is left out by its model, 5 by its location (002 belongs to branch
        // 02), 6 as a third party's kind, 8 by its April date, and payable 12 by having no issue
        // mark. Documents 2, 3 and 10 point to records 50, 51 and 52, with statuses 5, 9 and 1.
        for (const char *sql : {
                 "update PARFN set GravarNumeracaoNFPorEstacao = 'N'",
                 "update PEMPRESA set CGC = '12345678000195'",
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE, ESTAB, NumeroNFE, AmbienteNFe20) values "
                 "('01', 'Matriz', 'SP', 'São Paulo', '000195', 120, '2'), ('02', 'Outra', 'SP', 'São Paulo', '000276', 1, '1')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Loja', '02')",
                 "insert into REF (Numref, Ident, Unidade, Codipi, Origem, EnquadramentoIPI) values (1, 'Parafuso', 'UN', '73181500', '0', '999')",
                 "insert into DOCREC (NUMINT, TIPO, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, DocSaidaEstornado, ID_DADOSNFE20) values "
                 "(1, 'Venda', 8, '001', '2026-03-02 10:00:00', 'NFE', ' 1 ', null, '5102', null, null), "
                 "(2, 'Simples Faturamento', 9, '001', '2026-03-03 00:00:00', 'NFE', null, 7, '5929', 1, 50), "
                 "(3, 'Simples Faturamento', 9, '001', '2026-03-31 18:00:00', 'NFE', '', 8, '5929', null, 51), "
                 "(4, 'Venda', 8, '001', '2026-03-04 00:00:00', 'NFC', '1', null, '5102', null, null), "
                 "(5, 'Venda', 8, '002', '2026-03-04 00:00:00', 'NFE', '1', null, '5102', null, null), "
                 "(6, 'Venda', 8, '001', '2026-03-04 00:00:00', 'NFT', '1', null, '5102', null, null), "
                 "(7, 'Retorno', 8, '001', '2026-03-04 00:00:00', 'NFE', '1', null, '5102', null, null), "
                 "(8, 'Venda', 8, '001', '2026-04-01 00:00:00', 'NFE', '1', null, '5102', null, null), "
                 "(10, 'Venda', 9, '001', '2026-03-06 00:00:00', 'NFE', '1', 30, '5102', null, 52)",
                 "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS, Componente) values "
                 "(1, 1, 1, 1, 10, '41', '07', '07', 'N')",
                 "insert into DOCPAG (NUMINT, TIPO, FORNECEDOR, LOCAL, DATAEMI, CODDOC, SERDOC, CODFIS, [EmissãoNotaFiscal]) values "
                 "(11, 'Entrada', 9, '001', '2026-03-05 00:00:00', 'NFE', '1', '1102', 'P'), (12, 'Entrada', 9, '001', '2026-03-05 00:00:00', 'NFE', '1', '1102', null)",
                 "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, [Contigência]) values (50, '5', 'S'), (51, '9', null), (52, '1', '6')",
                 "update DOCREC set [EmissãoNotaFiscal] = 'P' where NUMINT = 7",
             })
            Executar(QString::fromUtf8(sql));
        // Apart from the list above because the folder is temporary and its path is known only at
        // run time. It is set for both branches.
        Executar(QString::fromUtf8("update FILIAL set [DiretórioNãoAssinadas20] = '%1'").arg(pastaNotas));
    }
    void TearDown() override
    {
        // The factory is removed first, since it refers to this test object, and then the
        // component it made is released. The next test thus starts without a fake that belongs to
        // this one.
        nfe::DefinirFabricaDeServicoNFe({});
        nfe::LiberarObjetoNFeUtil2G();
        ModuloConectado::TearDown();
    }
    // Sets March 2026 and the branch. Setting the text in code moves no focus, so the handler for
    // leaving the field is called by hand: it loads the branch's row and counter and fills the
    // list. Tests call it, or that handler, again after changing FILIAL so that an open window
    // sees the change.
    static void Periodo(TMontarEnvioNfeV2 &j, const QString &filial = QStringLiteral("01"))
    {
        j.edtDe->setDate(QDate(2026, 3, 1));
        j.edtAte->setDate(QDate(2026, 3, 31));
        j.edtFilial->setText(filial);
        j.edtFilialExit();
    }
    // Reads one column down the whole list, in the list's order, and returns to the first row. A
    // row chosen before the call is therefore no longer the current one.
    static QStringList Coluna(TMontarEnvioNfeV2 &j, const char *coluna)
    {
        QStringList l;
        for (j.qryPesquisa.first(); !j.qryPesquisa.eof(); j.qryPesquisa.next())
            l << j.qryPesquisa.fieldByName(QString::fromUtf8(coluna)).asString();
        j.qryPesquisa.first();
        return l;
    }
    // The row of that internal number made current.
    static bool Selecionar(TMontarEnvioNfeV2 &j, qint64 numint)
    {
        for (j.qryPesquisa.first(); !j.qryPesquisa.eof(); j.qryPesquisa.next())
            if (j.qryPesquisa.fieldByName(QStringLiteral("NUMINT")).asInteger() == numint) {
                // The buttons depend on the current row, so they are worked out again once the row
                // is found. When no row matches, the query is left past its end and the result is
                // false, which is why callers assert on it.
                j.AtualizarBotoes();
                return true;
            }
        return false;
    }
    QString pastaNotas;
    testsupport::ServicoNFeFalso *servico = nullptr;
};

// The main window keeps the handler though no menu item carries it: it opens the desk.
TEST_F(BalcaoV2NoBanco, AbreComAVersaoNaLegenda)
{
    // The handler opens the desk as a child of the main window's MDI area, so an area must be
    // registered first. Both are local to the test and are unregistered at its end, after the
    // children are closed.
    QMainWindow principal;
    auto *area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    ui::setMainWindow(&principal, area);
    nfe::v2::AbrirMontarEnvioNfeV2();
    // The next line takes the first of the list, which must not be empty.
    ASSERT_EQ(area->subWindowList().size(), 1);
    auto *j = qobject_cast<TMontarEnvioNfeV2 *>(area->subWindowList().first()->widget());
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Geração de Nota Fiscal Eletrônica V2.0 - DLL Versão 9.9.9"));
    // isHidden tells whether the control itself was hidden. isVisible would not do, since it is
    // also false for a control whose window is not on screen.
    for (QWidget *w : std::initializer_list<QWidget *>{j->btnAssinar, j->btnValidar, j->lblAjusteDuplicidade, j->edtResultadoLog})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(j->edtPriNota->isEnabled());
    // the hints of the controls that say what they do
    const std::pair<QWidget *, const char *> dicas[] = {
        {j->lblCertificado, "Selecionar Certificado Digital"},
        {j->lblMontarProcNFe, "Monta arquivo com a tag <procNFe>"},
        {j->btnGerarCCe, "Gera a Carta de correção eletrônica"},
        {j->lblConferirDANFE, "Visualizar DANFE antes do envio"},
        {j->lblEmailXML, "Enviar e-mail com xml da NF-e para o cliente"},
    };
    for (const auto &[w, dica] : dicas)
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(dica)) << w->objectName().toStdString();
    EXPECT_TRUE(j->lblHomologacao->isHidden());
    Periodo(*j);
    EXPECT_FALSE(j->lblHomologacao->isHidden());
    // The branch's counter, shown as soon as the branch is loaded: 120 is NumeroNFE of branch 01.
    EXPECT_EQ(j->edtPriNota->value(), 120);
    area->closeAllSubWindows();
    ui::setMainWindow(nullptr, nullptr);
}

TEST_F(BalcaoV2NoBanco, ListaDoPeriodoEDaFilialEmSuaOrdem)
{
    TMontarEnvioNfeV2 j(nullptr);
    // Without a branch the search stops with a message in the pane, and no list is asked for.
    j.edtFilial->clear();
    j.Pesquisar({});
    EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("Filial deve ser informada"));
    Periodo(j);
    // model 55 of branch 01 in March (the 31st after noon too); the third parties' and the
    // payable without issue left out
    EXPECT_EQ(Coluna(j, "NUMINT"), (QStringList{"1", "2", "3", "7", "10", "11"}));
    // The type shown is not always the one stored. Documents 2 and 3 are both 'Simples
    // Faturamento' with code 5929; 2 names another document in DocSaidaEstornado and becomes a
    // complementary note, while 3 names none and becomes a note tied to a coupon.
    EXPECT_EQ(Coluna(j, "TIPO"), (QStringList{"Venda", "Nota complementar de valor", "NF vinculada a ECF", "Retorno", "Venda", "Entrada"}));
    // The movement does not follow the table: document 7 is in DOCREC but, being a return, counts
    // as an entry.
    EXPECT_EQ(Coluna(j, "Movimento"), (QStringList{QString::fromUtf8("Saída"), QString::fromUtf8("Saída"), QString::fromUtf8("Saída"),
                                                   QStringLiteral("Entrada"), QString::fromUtf8("Saída"), QStringLiteral("Entrada")}));
    // Series are normalised: ' 1 ' loses its blanks, and both null and empty text become 0.
    EXPECT_EQ(Coluna(j, "SERDOC"), (QStringList{"1", "0", "0", "1", "1", "1"}));
    // A document without a record counts as status 0, not generated. The others take the status of
    // their record: 50 has 5, 51 has 9 and 52 has 1.
    EXPECT_EQ(Coluna(j, "Situação"), (QStringList{QString::fromUtf8("Não Gerado"), QStringLiteral("Autorizado"), QStringLiteral("Erro no processamento"),
                                                 QString::fromUtf8("Não Gerado"), QStringLiteral("Gerado"), QString::fromUtf8("Não Gerado")}));
    EXPECT_EQ(Coluna(j, "StatusInterno"), (QStringList{"0", "5", "9", "0", "1", "0"}));
    // a note of type 6 shows its mark, and so counts as one in contingency
    EXPECT_EQ(Coluna(j, "Contigência"), (QStringList{"N", "2", "N", "N", "6", "N"}));
    EXPECT_EQ(nfe::v2::ColunasDaGradeV2().size(), 22);

    // a click on "Emissão" orders by it, the internal number breaking ties; "Pesquisar" keeps it
    j.grdDocumentosTitleClick(QStringLiteral("DATAEMI"));
    EXPECT_TRUE(j.Info.contains(QStringLiteral("Ordem=ORDER BY [DATAEMI], NUMINT ")));
    // By date the order is 2, 3, 4, 5, 6 and 31 March. Payable 11 stands between documents 7 and
    // 10, so the order runs over both tables together and not table by table.
    EXPECT_EQ(Coluna(j, "NUMINT"), (QStringList{"1", "2", "7", "11", "10", "3"}));
    j.btnPesquisarClick();
    EXPECT_TRUE(j.Info.contains(QStringLiteral("CampoOrdem=DATAEMI")));
    j.grdDocumentosTitleClick(QStringLiteral("NUMINT"));
    // Ordering by the internal number needs no tie-break, so the clause names it once.
    EXPECT_TRUE(j.Info.contains(QStringLiteral("Ordem=ORDER BY NUMINT")));
    // only the list's own columns: a name that would change the statement is refused
    EXPECT_THROW(nfe::v2::ClausulaDeOrdemV2(QStringLiteral("NUMINT]; drop table DOCREC; --")), EErro);

    // A period without documents gives a message, where the earlier search without a branch gave a
    // different one.
    j.edtDe->setDate(QDate(2026, 5, 1));
    j.edtAte->setDate(QDate(2026, 5, 31));
    j.btnPesquisarClick();
    EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("Nenhum documento a gerar foi encontrado"));
}

// The operator's filter of several lines, the order and the period survive closing and
// reopening the desk; the filter acts on the list's rows.
TEST_F(BalcaoV2NoBanco, OpcoesDoOperadorEntreJanelas)
{
    {
        auto *j = new TMontarEnvioNfeV2(nullptr);
        j->show();
        Periodo(*j);
        // Each line is a condition and a row must meet them all. Of 1, 2, 3, 7, 10 and 11, the
        // name keeps 1 and 7 and the range 1:5 keeps 1, 2 and 3, so only 1 is left. The text is
        // set before the title is clicked because the click searches again.
        j->memFiltro->setPlainText(QStringLiteral("Nome: Silva%\nInterno: 1:5"));
        j->grdDocumentosTitleClick(QStringLiteral("NOMECAD"));
        EXPECT_EQ(Coluna(*j, "NUMINT"), QStringList{"1"});
        j->close();
    }
    TMontarEnvioNfeV2 j(nullptr);
    EXPECT_EQ(j.memFiltro->toPlainText(), QStringLiteral("Nome: Silva%\nInterno: 1:5"));
    EXPECT_TRUE(j.Info.contains(QStringLiteral("CampoOrdem=NOMECAD")));
    EXPECT_EQ(j.edtDe->date(), QDate(2026, 3, 1));
    EXPECT_EQ(j.edtAte->date(), QDate(2026, 3, 31));
    // The options take one row for this desk, even though a second window has been opened.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Opções] where Identificador like '%MontarEnvioNfeV2'")).toInt(), 1);
}

// Every state over a numbered row generated normally, then the cases that change one control.
// Each text holds one digit per control of ControlesDaRegra().
TEST(BotoesNfeV2, CadaEstadoSeusComandos)
{
    // A row holds the list line's values, then the tick of "Numerar notas", then the expected
    // digits. Rows that differ in one value show its effect: status 5 with cce 0 and with cce 2
    // differ in the last digit, and the row with numint 0 loses the twelfth digit that its
    // neighbours of status 0 have.
    struct Caso {
        const char *status, *marca;
        qint64 numdoc, numint;
        int cce;
        bool numerar;
        const char *esperado;
    } casos[] = {
        {"0", "N", 10, 5, 0, false, "01100000000100000"},
        {"1", "N", 10, 5, 0, false, "01110000010100000"},
        {"2", "N", 10, 5, 0, false, "01100000001100000"},
        {"3", "N", 10, 5, 0, false, "01110000001100000"},
        {"4", "N", 10, 5, 0, false, "00001100000000000"},
        {"5", "N", 10, 5, 0, false, "00000111100001100"},
        {"6", "N", 10, 5, 0, false, "00000100000000000"},
        {"7", "N", 10, 5, 0, false, "00000100000000000"},
        // a processing error is generated again, and may still be queried
        {"9", "N", 10, 5, 0, false, "01100100000000000"},
        {"9", "5", 10, 5, 0, false, "00100100000000000"},
        // in contingency only the contingency step generates; the DANFE of types 2 and 5 at status 1
        {"1", "2", 10, 5, 0, false, "00110010010100000"},
        {"1", "5", 10, 5, 0, false, "00110010010100000"},
        {"1", "6", 10, 5, 0, false, "00110000010100000"},
        {"3", "N", 10, 5, 2, false, "01110000001100001"},
        {"5", "N", 10, 5, 2, false, "00000111100001101"},
        // unnumbered: "Numerar notas" offered, generation only when ticked
        {"0", "N", 0, 5, 0, false, "10000000000100000"},
        {"0", "N", 0, 5, 0, true, "11100000000100000"},
        {"0", "N", 10, 0, 0, false, "01100000000000000"},
    };
    for (const Caso &c : casos) {
        nfe::LinhaDoBalcao linha{QVariant(QString::fromLatin1(c.status)), QString::fromLatin1(c.marca), c.numdoc, c.numint, c.cce};
        // The rule is a plain function of the line and the tick. It needs no window or database,
        // so the table can be extended with one more row.
        const nfe::EstadoDosControles e = nfe::v2::RegraDosBotoesV2(linha, c.numerar);
        QString texto;
        // The states are joined into text so that a failure prints the two rows of digits, and the
        // position that differs names the control.
        for (bool h : e.Habilitado)
            texto += h ? u'1' : u'0';
        EXPECT_EQ(texto, QString::fromLatin1(c.esperado)) << "status " << c.status << " marca " << c.marca << " numdoc " << c.numdoc;
    }
}

// "Gerar" through the window: the number, the text in the panes and in its file, the counter
// shown; then the row that may not be generated.
TEST_F(BalcaoV2NoBanco, GerarPelaJanela)
{
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    // The list starts at document 1, which has no number and no record, the state that generation
    // expects.
    ASSERT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("NUMINT")).asString(), QStringLiteral("1"));
    EXPECT_FALSE(j.btnGerar->isEnabled()) << "unnumbered, not to be numbered";
    // Ticked in code, so the buttons are worked out again explicitly. Without the tick an
    // unnumbered note cannot be generated.
    j.cbxRegistro->setChecked(true);
    j.AtualizarBotoes();
    ASSERT_TRUE(j.btnGerar->isEnabled());
    j.btnGerarClick();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    // The document takes the counter's 120 and the field moves on to 121, ready for the next note.
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 1")).toInt(), 120);
    EXPECT_EQ(j.edtPriNota->value(), 121);
    const QStringList painel = j.TextoDoResultado().split(u'\n');
    EXPECT_TRUE(painel.value(0).endsWith(QStringLiteral("-nfe.xml gerado com sucesso!"))) << painel.value(0).toStdString();
    EXPECT_EQ(painel.value(2), QStringLiteral("<NFe  xmlns=\"http://www.portalfiscal.inf.br/nfe\">"));
    EXPECT_TRUE(j.TextoDoResultado().contains(QStringLiteral("<nNF>120</nNF>")));
    // The recipient's name is replaced because branch 01 is set to environment 2. The customer's
    // real name would appear for a branch in production.
    EXPECT_TRUE(j.TextoDoResultado().contains(QStringLiteral("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>")));
    EXPECT_EQ(QDir(pastaNotas).entryList(QDir::Files).size(), 1);
    // The list was read again after the generation and is still on the same document, which now
    // shows status 1 and may be sent.
    EXPECT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).asString(), QStringLiteral("1"));
    EXPECT_TRUE(j.btnEnviar->isEnabled());

    // the authorised row is refused with the box
    j.qryPesquisa.next();
    ASSERT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).asString(), QStringLiteral("5"));
    // Gerar is called directly because the button is disabled for this row. The refusal therefore
    // comes from the generation itself and not from the button's state.
    j.Gerar(false);
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("O status atual desta NFe não permite que a geração do xml seja executada")});
}

// The service of each state, the version of each call and the service a stored note goes to.
TEST(ContextoNfeV2, ServicoVersaoEDestino)
{
    // The expected service of each state: some share SVAN or SVRS, while the others answer under
    // their own code.
    const std::map<QString, QString> estados = {
        {"CE", "SVAN"}, {"ES", "SVAN"}, {"MA", "SVAN"}, {"PA", "SVAN"}, {"PI", "SVAN"}, {"RN", "SVAN"},
        {"AC", "SVRS"}, {"AL", "SVRS"}, {"AP", "SVRS"}, {"DF", "SVRS"}, {"MS", "SVRS"}, {"PB", "SVRS"},
        {"RJ", "SVRS"}, {"RO", "SVRS"}, {"RR", "SVRS"}, {"SC", "SVRS"}, {"SE", "SVRS"}, {"TO", "SVRS"},
        {"AM", "AM"},   {"BA", "BA"},   {"GO", "GO"},   {"MT", "MT"},   {"MG", "MG"},   {"PE", "PE"},
        {"PR", "PR"},   {"RS", "RS"},   {"SP", "SP"},
    };
    // A map keeps one entry per key, so a state typed twice in the table above would silently
    // lower the count.
    ASSERT_EQ(estados.size(), 27u);
    for (const auto &[uf, sigla] : estados) {
        EXPECT_EQ(nfe::v2::SiglaDoServicoV2(uf), sigla) << uf.toStdString();
        // The same state with a leading blank and in lower case must give the same service.
        EXPECT_EQ(nfe::v2::SiglaDoServicoV2(u' ' + uf.toLower()), sigla) << uf.toStdString();
    }
    EXPECT_EQ(nfe::v2::SiglaDoServicoV2(QStringLiteral("EX")), QString());
    int listados = 0;
    // Adds up the states named in the comma-separated lists. Together with the loop above, a total
    // of 27 means that no state is in two lists: SP named twice would give 28.
    for (const auto &s : nfe::v2::ServicosDosEstadosV2())
        listados += int(QString::fromLatin1(s.Estados).split(u',').size());
    EXPECT_EQ(listados, 27) << "each state served once";

    const std::pair<const char *, const char *> versoes[] = {
        {"ConsultaStatus2G", "2.00"}, {"EnviaNFe2G", "2.00"}, {"BuscaNFe2G", "2.00"}, {"InutilizaNroNF2G", "2.00"},
        {"ConsultaNF2G", "2.01"},     {"CancelaNF2G", "1.00"}, {"EnviaCCe2G", "1.00"},
    };
    for (const auto &[m, v] : versoes)
        EXPECT_EQ(nfe::v2::VersaoDoMetodoV2(QString::fromLatin1(m)), QString::fromLatin1(v)) << m;
    // A method without a listed version is refused, and no default version is assumed for it.
    EXPECT_THROW(nfe::v2::VersaoDoMetodoV2(QStringLiteral("EnviaNFSincrono")), EErro);

    // Three marks send a note elsewhere: 3, 6 and 7. The others tested, 5 and an empty mark
    // included, keep the branch's own service.
    const std::pair<const char *, const char *> destinos[] = {
        {"3", "SCAN"}, {"6", "SVC-AN"}, {"7", "SVC-RS"}, {"N", "SP"}, {"S", "SP"}, {"5", "SP"}, {"", "SP"},
    };
    for (const auto &[marca, servico] : destinos)
        EXPECT_EQ(nfe::v2::ServicoDoDocumentoV2(QString::fromLatin1(marca), QStringLiteral("SP")), QString::fromLatin1(servico)) << marca;
}

// The branch row with its service, state code, CNPJ and place; the environment's colours; the
// proxy only when ticked and complete, its password read from the branch's secrets.
TEST_F(BalcaoV2NoBanco, FilialComServicoAmbienteEProxy)
{
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    ASSERT_TRUE(j.qryFilial.isActive());
    EXPECT_EQ(j.qryFilial.fieldByName(QStringLiteral("siglaWS")).asString(), QStringLiteral("SP"));
    EXPECT_EQ(j.qryFilial.fieldByName(QStringLiteral("cUF")).asString(), QStringLiteral("35"));
    EXPECT_EQ(j.qryFilial.fieldByName(QStringLiteral("CNPJ")).asString(), QStringLiteral("12345678000195"));
    // The branch's row carries a location of its own, 001, since 002 belongs to the other branch.
    EXPECT_EQ(j.qryFilial.fieldByName(QStringLiteral("Local")).asString(), QStringLiteral("001"));
    EXPECT_FALSE(j.lblHomologacao->isHidden());
    for (QPushButton *b : {j.btnGerar, j.btnContigencia, j.btnEnviar, j.btnBuscaResultado})
        EXPECT_TRUE(b->styleSheet().contains(QStringLiteral("red"))) << b->objectName().toStdString();
    // The context joins the branch's environment with the version of the method named, so two
    // methods on the same service can have different versions.
    EXPECT_EQ(j.Contexto(QStringLiteral("SP"), QStringLiteral("ConsultaNF2G")).Ambiente, 2);
    EXPECT_EQ(j.Contexto(QStringLiteral("SP"), QStringLiteral("ConsultaNF2G")).Versao, QStringLiteral("2.01"));

    // no port: the box is unticked with its message and no proxy
    Executar(QStringLiteral("update FILIAL set ServidorProxy = 'proxy.local' where FILIAL = '01'"));
    // click() is used and not setChecked, because it sends the same signal as the operator's click
    // and so runs the check of the proxy's data.
    j.cbxProxy->click();
    EXPECT_FALSE(j.cbxProxy->isChecked());
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(nfe::v2::kProxyIncompletoV2)});
    EXPECT_TRUE(j.Proxy.Endereco.isEmpty() && j.Proxy.Senha.isEmpty());

    // The messages accumulate over the test. They are cleared so that the next check sees only
    // what the second click produced.
    presenter.shown.clear();
    // The password is stored encrypted, as the desk expects to find it. Proxy.Senha below must
    // hold the plain value, which shows that it was decrypted on reading.
    Executar(QString::fromUtf8("update FILIAL set PortaProxy = 3128, [UsuárioProxy] = 'ana', SenhaProxy = '%1' where FILIAL = '01'")
                 .arg(CifrarSegredo(QStringLiteral("s3gr3do-do-proxy"))));
    j.cbxProxy->click();
    EXPECT_TRUE(j.cbxProxy->isChecked());
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    // Address and port are kept as one text, the server followed by a colon and the port number.
    EXPECT_EQ(j.Proxy.Endereco, QStringLiteral("proxy.local:3128"));
    EXPECT_EQ(j.Proxy.Usuario, QStringLiteral("ana"));
    EXPECT_EQ(j.Proxy.Senha, QStringLiteral("s3gr3do-do-proxy"));
    EXPECT_EQ(j.Contexto(QStringLiteral("SP"), QStringLiteral("EnviaNFe2G")).Proxy.Senha, QStringLiteral("s3gr3do-do-proxy"));
    j.cbxProxy->click();
    // Unticking clears the password too, so it does not stay in the window once the proxy is not
    // in use.
    EXPECT_TRUE(j.Proxy.Endereco.isEmpty() && j.Proxy.Usuario.isEmpty() && j.Proxy.Senha.isEmpty());

    // a production branch: no label, blue captions
    Periodo(j, QStringLiteral("02"));
    // Switching the branch in the same window must undo what the first branch set: the label goes
    // and the captions change from red to blue.
    EXPECT_TRUE(j.lblHomologacao->isHidden());
    EXPECT_TRUE(j.btnGerar->styleSheet().contains(QStringLiteral("blue")));
    EXPECT_EQ(j.Contexto(QStringLiteral("SP"), QStringLiteral("ConsultaNF2G")).Ambiente, 1);
}

// The branch's next number given to the document stays with it when its checks refuse the
// note; a number another own-issue note of the series holds (a disabled one too) is skipped.
TEST_F(BalcaoV2NoBanco, NumeroFicaAposRecusaEPulaOsUsados)
{
    // Document 20 has an item without a fiscal code, which refuses the note after it has been
    // numbered. Document 21 holds 120 in the same series. 22 and 23 hold 121 in another series and
    // in another branch's location, and must not count.
    for (const char *sql : {
             "insert into REF (Numref, Ident, Unidade, Codipi, Origem, EnquadramentoIPI) values (2, 'Arruela', 'UN', null, '0', '999')",
             "insert into DOCREC (NUMINT, TIPO, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS) values "
             "(20, 'Venda', 8, '001', '2026-03-10 00:00:00', 'NFE', '1', null, '5102'), "
             "(21, 'NFE inutilizada', 8, '001', '2025-01-10 00:00:00', 'NFE', '1', 120, '5102'), "
             "(22, 'Venda', 8, '001', '2025-01-10 00:00:00', 'NFE', '2', 121, '5102'), "
             "(23, 'Venda', 8, '002', '2025-01-10 00:00:00', 'NFE', '1', 121, '5102')",
             "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS, Componente) values "
             "(20, 20, 2, 1, 10, '41', '07', '07', 'N')",
         })
        Executar(QString::fromUtf8(sql));
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    EXPECT_EQ(j.edtPriNota->value(), 120);
    j.cbxRegistro->setChecked(true);
    ASSERT_TRUE(Selecionar(j, 20));
    // The counter offers 120, which document 21 holds, so 121 is tried and taken and the counter
    // moves to 122. The refusal then comes from the item, too late to undo the number.
    EXPECT_FALSE(j.Gerar(false));
    ASSERT_EQ(presenter.texts().size(), 1);
    EXPECT_TRUE(presenter.texts().at(0).startsWith(QStringLiteral("O campo NCM do produto "))) << presenter.texts().at(0).toStdString();
    // 120 is disabled in the series; 121 of another series or branch is free here
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 20")).toInt(), 121);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL where FILIAL = '01'")).toInt(), 122);
    EXPECT_EQ(j.edtPriNota->value(), 122);
    // The refusal leaves no record and no file. What remains of the attempt is the number on the
    // document and the moved counter.
    EXPECT_TRUE(Valor(QStringLiteral("select ID_DADOSNFE20 from DOCREC where NUMINT = 20")).isNull());
    EXPECT_TRUE(QDir(pastaNotas).entryList(QDir::Files).isEmpty());

    // mended, the note takes the number it holds
    Executar(QStringLiteral("update REF set Codipi = '73182200' where Numref = 2"));
    presenter.shown.clear();
    ASSERT_TRUE(Selecionar(j, 20));
    // The document already has 121, so the second attempt takes nothing from the counter, which
    // stays at 122.
    EXPECT_TRUE(j.Gerar(false)) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(j.TextoDoResultado().contains(QStringLiteral("<nNF>121</nNF>")));
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL where FILIAL = '01'")).toInt(), 122);
}

// "Contingência": refused by the status; a normal note asks first, takes the dialog's kind and
// justification into its own record; a stopped SVC writes nothing.
// The type the contingency dialog starts on, by the record's mark: an unknown mark is no type
// and no normal note, so the question for a first contingency is not asked for it.
TEST(ContingenciaNfeV2, CodigoInicialDaMarca)
{
    // The comparison is exact once blanks are removed: " N " counts as normal, but a lower-case n
    // and a doubled 55 give -1. S gives 2, while a 2 stored as the mark itself gives -1.
    const std::pair<const char *, int> casos[] = {
        {"", 1}, {"N", 1}, {" N ", 1}, {"S", 2}, {"2", -1}, {"3", 3}, {"4", -1}, {"5", 5},
        {"6", 6}, {"7", 7}, {"9", -1}, {"n", -1}, {"X", -1}, {"55", -1},
    };
    for (const auto &[marca, codigo] : casos)
        EXPECT_EQ(nfe::v2::CodigoDeContingenciaV2(QString::fromLatin1(marca)), codigo) << '"' << marca << '"';
    // the shared reading keeps its own answers for its other callers
    EXPECT_EQ(nfe::TipoDeEmissaoDaMarca(QStringLiteral("4")), 1);
    EXPECT_EQ(nfe::TipoDeEmissaoDaMarca(QStringLiteral("9")), 9);
}

// One dialog helper and one message responder serve the whole test, steered by variables. The
// steps must keep their order: the first contingency leaves the note with mark 5, and the SVC
// attempt after it relies on that mark.
TEST_F(BalcaoV2NoBanco, ContingenciaPelaJanela)
{
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    j.cbxRegistro->setChecked(true);
    // Document 2 is authorised, so the request is refused by its status before any question or
    // dialog.
    ASSERT_TRUE(Selecionar(j, 2));
    EXPECT_FALSE(j.btnContigenciaClick());
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(nfe::kContingenciaNaoPermitida)});

    int perguntas = 0;
    // Answers Yes to the confirmation and counts it. For other messages it gives no answer of its
    // own and leaves them to the presenter.
    presenter.responder = [&perguntas](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (!m.text.contains(u"Tem certeza"))
            return std::nullopt;
        ++perguntas;
        return ui::ModalResult::Yes;
    };
    // Captured by reference in the helper below, so changing it later changes the kind chosen the
    // next time the dialog opens. 1 ends in mark 5 and 2 asks for SVC-AN.
    int escolha = 1;
    // Fills in and accepts the justification dialog when it is the one opened. Any other dialog is
    // rejected, so an unexpected one cannot block the test.
    ui::ScopedModalRunner runner([&escolha](QWidget *w) {
        auto *d = qobject_cast<nfe::TJustificativaContigenciaNfe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        d->edtJustificativa->setText(QStringLiteral("Sem acesso ao servidor da SEFAZ"));
        d->grupo->button(escolha)->setChecked(true);
        d->btnOk->click();
        return d->result();
    });
    presenter.shown.clear();
    // Taken before the generation. One more record afterwards means that the note and its
    // justification share a single row.
    const int registros = Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt();
    ASSERT_TRUE(Selecionar(j, 1));
    EXPECT_TRUE(j.btnContigenciaClick()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), registros + 1) << "no record of its own for the justification";
    const QString lote = Valor(QStringLiteral("select ID_DADOSNFE20 from DOCREC where NUMINT = 1")).toString();
    EXPECT_EQ(Valor(QString::fromUtf8("select [Contigência] from LoteEnvioNFE where ID_DadosNFE = %1").arg(lote)).toString(), QStringLiteral("5"));
    EXPECT_EQ(Valor(QStringLiteral("select JustificativaContigencia from LoteEnvioNFE where ID_DadosNFE = %1").arg(lote)).toString(),
              QStringLiteral("Sem acesso ao servidor da SEFAZ"));
    EXPECT_FALSE(Valor(QStringLiteral("select DataContigencia from LoteEnvioNFE where ID_DadosNFE = %1").arg(lote)).isNull());
    EXPECT_TRUE(j.TextoDoResultado().contains(QStringLiteral("<tpEmis>5</tpEmis>")));
    // The contingency note is numbered in the same way as a normal one, from the branch's counter.
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 1")).toInt(), 120);
    // a normal generation is refused from now on
    ASSERT_TRUE(Selecionar(j, 1));
    presenter.shown.clear();
    EXPECT_FALSE(j.Gerar(false));
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(nfe::kGeracaoNaoPermitida)});

    // SVC-AN asked, its status 108: nothing written, the answer in the panes
    ASSERT_NE(servico, nullptr);
    servico->Responder(QStringLiteral("ConsultaStatus2G"), 108, QStringLiteral("Serviço Paralisado Momentaneamente"));
    escolha = 2;
    presenter.shown.clear();
    // The stored text is kept so that it can be compared after the refused attempt. The mark alone
    // could stay the same while the text was replaced.
    const QString xml = Valor(QString::fromUtf8("select XML_Envio from LoteEnvioNFE where ID_DadosNFE = %1").arg(lote)).toString();
    ASSERT_TRUE(Selecionar(j, 1));
    EXPECT_FALSE(j.btnContigenciaClick());
    EXPECT_EQ(perguntas, 1) << "asked only for a note not yet in contingency";
    // One status call was made, with the branch's state as its argument, although the service
    // chosen in the dialog is SVC-AN.
    EXPECT_EQ(servico->Chamadas.filter(QStringLiteral("ConsultaStatus2G|")), QStringList{QStringLiteral("ConsultaStatus2G|SP")});
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8(nfe::kSvcInativo))) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(j.TextoDoResultado().contains(QStringLiteral("Serviço Paralisado Momentaneamente")));
    EXPECT_EQ(Valor(QString::fromUtf8("select XML_Envio from LoteEnvioNFE where ID_DadosNFE = %1").arg(lote)).toString(), xml);
    EXPECT_EQ(Valor(QString::fromUtf8("select [Contigência] from LoteEnvioNFE where ID_DadosNFE = %1").arg(lote)).toString(), QStringLiteral("5"));
}

// "Enviar" and "Buscar Resultado" through the window: refused by the status, then the record
// moved by the component's answers and the panes filled after the list was refreshed.
TEST_F(BalcaoV2NoBanco, EnviarEBuscarPelaJanela)
{
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    // Document 2 is authorised and may not be sent again. The handler is called directly, so this
    // tests its own check and not the disabled button.
    ASSERT_TRUE(Selecionar(j, 2));
    EXPECT_FALSE(j.btnEnviarClick());
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("O status atual desta NFe não permite que o envio seja executado")});

    // The seeded record 52 has status 1 but neither key nor text. Sending needs both, and the
    // short text is easy to recognise in the fake's list of calls.
    Executar(QStringLiteral("update LoteEnvioNFE set Chave = '35260312345678000195550010000000301000000307', XML_Envio = '<NFe/>' where ID_DadosNFE = 52"));
    ASSERT_NE(servico, nullptr);
    servico->Responder(QStringLiteral("EnviaNFe2G"), 103, QStringLiteral("Lote recebido com sucesso"));
    // the branch keeps no folder of signed batches: nothing is sent
    presenter.shown.clear();
    ASSERT_TRUE(Selecionar(j, 10));
    EXPECT_FALSE(j.btnEnviarClick());
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(nfe::v2::kSemPastaDasAssinadasV2)});
    // The fake notes each call as the method, a bar and an argument. Nothing noted for this method
    // means that the refusal came before the component was used.
    EXPECT_TRUE(servico->Chamadas.filter(QStringLiteral("EnviaNFe2G|")).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = 52")).toString(), QStringLiteral("1"));

    const QString assinadas = tmp.caminho(QStringLiteral("assinadas"));
    QDir().mkpath(assinadas);
    Executar(QString::fromUtf8("update FILIAL set [DiretórioAssinadas20] = '%1'").arg(assinadas));
    // The window keeps the branch's row it has read, so the new folder takes effect after the
    // branch is loaded again.
    j.edtFilialExit();
    presenter.shown.clear();
    ASSERT_TRUE(Selecionar(j, 10));
    EXPECT_TRUE(j.btnEnviarClick()) << presenter.texts().join(u'\n').toStdString();
    // Answer 103 means the batch was received but not yet judged, so the record moves from 1 to 4
    // and waits for the result.
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = 52")).toString(), QStringLiteral("4"));
    EXPECT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).asString(), QStringLiteral("4"));
    EXPECT_TRUE(j.TextoDoResultado().contains(QStringLiteral("Lote recebido com sucesso"))) << j.TextoDoResultado().toStdString();
    EXPECT_EQ(servico->Chamadas.filter(QStringLiteral("EnviaNFe2G|")), QStringList{QStringLiteral("EnviaNFe2G|<NFe/>")});

    servico->Responder(QStringLiteral("BuscaNFe2G"), 105, QStringLiteral("Lote em processamento"));
    EXPECT_TRUE(j.btnBuscaResultadoClick());
    // Answer 105 is stored as the authority's status, but the batch is still being processed. The
    // record therefore stays at 4 and can be asked about again.
    EXPECT_EQ(Valor(QStringLiteral("select StatusSEFAZ from LoteEnvioNFE where ID_DadosNFE = 52")).toString(), QStringLiteral("105"));
    EXPECT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).asString(), QStringLiteral("4"));
    EXPECT_TRUE(j.TextoDoResultado().contains(QStringLiteral("Lote em processamento")));
}

// "Certificado digital" on the real component, against the stub authority: without the
// branch's certificate the store's failure is told, the typed name stays and "Enviar" is refused
// before anything goes out; with it the holder's name is chosen and the batch leaves signed,
// over a connection that presents that certificate.
TEST_F(BalcaoV2NoBanco, CertificadoDigitalNoComponenteReal)
{
    // An empty factory takes the fake away, so this test signs and connects through the real
    // component. The fixture's servico pointer is not used here.
    nfe::DefinirFabricaDeServicoNFe({});
    const auto &t = testsupport::CertificadoDoTitular();
    const QString assinadas = tmp.caminho(QStringLiteral("assinadas")), autorizadas = tmp.caminho(QStringLiteral("autorizadas"));
    QDir().mkpath(assinadas);
    QDir().mkpath(autorizadas);
    Executar(QString::fromUtf8("update FILIAL set [DiretórioAssinadas20] = :p0, [DiretórioAutorizadas20] = :p1"), {assinadas, autorizadas});
    // The note is a complete one read from the source tree, because the real component has to sign
    // it. The environment variable must point to that tree, otherwise the file does not open and
    // the test stops here.
    QFile nota(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/nfe/v2/golden/venda-completa.xml"));
    ASSERT_TRUE(nota.open(QIODevice::ReadOnly));
    const QString chave = QStringLiteral("35150612345678000195550010000001231000045688");
    // The mark is set to N because the seed gave this record 6, which would send it to SVC-AN,
    // where the stub is not answering.
    Executar(QString::fromUtf8("update LoteEnvioNFE set Chave = :p0, XML_Envio = :p1, [Contigência] = 'N' where ID_DadosNFE = 52"),
             {chave, QString::fromUtf8(nota.readAll())});
    testsupport::AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP"));
    // The stub compares the certificate presented by the connection with this one, and a
    // difference would be listed in Problemas.
    sefaz.CertificadoEsperado = t.CertificadoBase64;
    // The answer to a received batch. Its nRec is the receipt that must end up in the record,
    // since the result is later asked for by it.
    sefaz.Responder(QStringLiteral("SP"), nfe::ServicoWeb::Recepcao2,
                    "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><tpAmb>2</tpAmb><verAplic>STUB-1.0</verAplic>"
                    "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF><infRec><nRec>351000000000777</nRec>"
                    "<dhRecbto>2026-03-05T10:15:00-03:00</dhRecbto><tMed>1</tMed></infRec></retEnviNFe>");

    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    const QString digitado = QStringLiteral("CERTIFICADO DIGITADO");
    j.edtCertificado->setText(digitado);
    // The label is a link, so its signal is sent directly, as a click on the text would do.
    emit j.lblCertificado->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(j.TextoDoResultado(), QString::fromUtf8("Ocorreu uma falha no acesso ao repositório de certificados digitais"));
    EXPECT_EQ(j.edtCertificado->text(), digitado);
    ASSERT_TRUE(Selecionar(j, 10));
    presenter.shown.clear();
    EXPECT_FALSE(j.btnEnviarClick());
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Nenhum certificado digital foi aberto para a filial: a NF-e não foi enviada.")});
    EXPECT_TRUE(sefaz.Pedidos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = 52")).toString(), QStringLiteral("1"));

    // a certificate whose password does not open it is the store's failure too
    QFile p12(QDir(assinadas).filePath(QStringLiteral("filial01.pfx")));
    ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
    p12.write(t.Pkcs12);
    p12.close();
    // The certificate file is good but the stored password is the wrong one. It is encrypted like
    // a right one, so the failure comes from opening the file and not from reading the secret.
    Executar(QStringLiteral("update FILIAL set CertificadoDigital = :p0, SenhaCertificado = :p1"), {p12.fileName(), CifrarSegredo(QStringLiteral("errada"))});
    j.edtFilialExit();
    emit j.lblCertificado->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(j.TextoDoResultado(), QString::fromUtf8("Ocorreu uma falha no acesso ao repositório de certificados digitais"));
    EXPECT_EQ(j.edtCertificado->text(), digitado);

    Executar(QStringLiteral("update FILIAL set SenhaCertificado = :p0"), {CifrarSegredo(t.Senha)});
    // The branch is loaded again after each change of its certificate, otherwise the window would
    // go on using the row it read before.
    j.edtFilialExit();
    emit j.lblCertificado->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("Certificado selecionado: ") + t.Titular);
    EXPECT_EQ(j.edtCertificado->text(), t.Titular);
    // asked again by the name it holds, the certificate is found
    emit j.lblCertificado->linkActivated(QStringLiteral("#"));
    // The first click chose the certificate; this one looks it up by the name now in the field, so
    // the message is a different one. The leading and trailing blanks are part of the text.
    EXPECT_EQ(j.TextoDoResultado(), QString::fromUtf8(" O Certificado: ") + t.Titular + QString::fromUtf8(" foi localizado no repósitorio de certificados! "));
    EXPECT_EQ(j.edtCertificado->text(), t.Titular);
    ASSERT_TRUE(Selecionar(j, 10));
    presenter.shown.clear();
    EXPECT_TRUE(j.btnEnviarClick()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(presenter.texts(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = 52")).toString(), QStringLiteral("4"));
    EXPECT_EQ(Valor(QStringLiteral("select Recibo from LoteEnvioNFE where ID_DadosNFE = 52")).toString(), QStringLiteral("351000000000777"));
    const QString lote = Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE where ID_DadosNFE = 52")).toString();
    // The stored text must be the signed batch and not the note as it was generated. The signature
    // is verified on what the database returns, so a change made in storing it would be found.
    const nfe::VerificacaoDaAssinatura verificacao = nfe::VerificarAssinaturaXml(lote.toUtf8());
    EXPECT_TRUE(verificacao.Valida) << verificacao.Motivo.toStdString();
    EXPECT_EQ(verificacao.CertificadoBase64, t.CertificadoBase64);
    ASSERT_EQ(sefaz.Pedidos().size(), 1);
    EXPECT_EQ(sefaz.Problemas(), QStringList());
}

// "Gerar procNFe": nothing for a record not authorised, the out-of-date batch refused, the
// stored distribution file written again.
TEST_F(BalcaoV2NoBanco, GerarProcNFeDoRegistro)
{
    const QString autorizadas = tmp.caminho(QStringLiteral("autorizadas"));
    QDir().mkpath(autorizadas);
    Executar(QString::fromUtf8("update FILIAL set [DiretórioAutorizadas20] = '%1'").arg(autorizadas));
    const QString chave = QStringLiteral("35260312345678000195550010000000301000000307");
    // The record starts without the authority's status and with a batch as its text, so the two
    // conditions of the command can be met one at a time.
    Executar(QStringLiteral("update LoteEnvioNFE set Chave = '%1', StatusSEFAZ = null, XML_Envio = '<enviNFe></enviNFe>' where ID_DadosNFE = 52").arg(chave));
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    ASSERT_TRUE(Selecionar(j, 10));
    j.lblMontarProcNFeClick();
    // For a note that is not authorised the command does nothing at all: no message and no text in
    // the pane.
    EXPECT_TRUE(presenter.texts().isEmpty());
    EXPECT_TRUE(j.TextoDoResultado().isEmpty());

    Executar(QStringLiteral("update LoteEnvioNFE set StatusSEFAZ = '100' where ID_DadosNFE = 52"));
    // The status is now 100, but the stored text is still the batch and not a distribution text,
    // so there is nothing valid to write. The row was not chosen again, so the command read the
    // record itself.
    j.lblMontarProcNFeClick();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(nfe::kProcNFeDesatualizado)});
    EXPECT_TRUE(QDir(autorizadas).entryList(QDir::Files).isEmpty());

    // The line ends are part of the check: the file must match the stored text byte for byte, and
    // it is opened below without text conversion.
    const QString proc = QStringLiteral("<nfeProc versao=\"2.00\">\r\n<NFe/>\r\n</nfeProc>\r\n");
    Executar(QStringLiteral("update LoteEnvioNFE set XML_Envio = '%1' where ID_DadosNFE = 52").arg(proc));
    j.lblMontarProcNFeClick();
    EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("Arquivo XML com procNFe foi gerado com sucesso"));
    QFile f(QDir(autorizadas).filePath(chave + QStringLiteral("-procNFe.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), proc.toUtf8());

    // a blank folder of authorised files is none: the file goes beside the signed batches
    const QString assinadas = tmp.caminho(QStringLiteral("assinadas"));
    QDir().mkpath(assinadas);
    // Two blanks stand for a folder that was cleared by hand. Treated as a path they would send
    // the file to a wrong place.
    Executar(QString::fromUtf8("update FILIAL set [DiretórioAutorizadas20] = '  ', [DiretórioAssinadas20] = '%1'").arg(assinadas));
    j.edtFilialExit();
    ASSERT_TRUE(Selecionar(j, 10));
    j.lblMontarProcNFeClick();
    EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("Arquivo XML com procNFe foi gerado com sucesso"));
    EXPECT_TRUE(QFile::exists(QDir(assinadas).filePath(chave + QStringLiteral("-procNFe.xml"))));
}

// An authorised note whose receipt a query emptied shows "Ajuste do Recibo"; the typed receipt
// is stored and the label goes.
TEST_F(BalcaoV2NoBanco, AjusteDoReciboOndeOReciboFoiEsvaziado)
{
    // With status 100 and a receipt present the label has nothing to mend. The same note is then
    // looked at without its receipt, so only that value changes.
    Executar(QStringLiteral("update LoteEnvioNFE set StatusSEFAZ = '100', Recibo = '351000000000012' where ID_DadosNFE = 50"));
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    ASSERT_TRUE(Selecionar(j, 2));
    EXPECT_TRUE(j.lblAjusteDuplicidade->isHidden()) << "the receipt is there";
    Executar(QStringLiteral("update LoteEnvioNFE set Recibo = null where ID_DadosNFE = 50"));
    // The label depends on the list's row, so the list must be read again before the emptied
    // receipt is noticed.
    j.Pesquisar(QString());
    ASSERT_TRUE(Selecionar(j, 2));
    EXPECT_FALSE(j.lblAjusteDuplicidade->isHidden());
    // The helper types a receipt and accepts. Any other dialog is rejected, which would leave the
    // receipt empty and fail the checks below.
    ui::ScopedModalRunner runner([](QWidget *w) {
        auto *d = qobject_cast<nfe::TAjusteDuplicidadeNfe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        d->edtRecibo->setText(QStringLiteral("351000000000777"));
        d->accept();
        return int(QDialog::Accepted);
    });
    j.lblAjusteDuplicidadeClick();
    EXPECT_EQ(Valor(QStringLiteral("select Recibo from LoteEnvioNFE where ID_DadosNFE = 50")).toString(), QStringLiteral("351000000000777"));
    EXPECT_TRUE(j.TextoDoResultado().startsWith(QStringLiteral("Ajuste efetuado com sucesso"))) << j.TextoDoResultado().toStdString();
    EXPECT_TRUE(j.lblAjusteDuplicidade->isHidden());
}

// "Cancelar NFe" and "Inutilização" through the window: the open document refused, the
// justification asked and the record cancelled; a used number refused, a free range recorded.
TEST_F(BalcaoV2NoBanco, CancelarEInutilizarPelaJanela)
{
    const QString autorizadas = tmp.caminho(QStringLiteral("autorizadas"));
    QDir().mkpath(autorizadas);
    Executar(QString::fromUtf8("update FILIAL set [DiretórioAutorizadas20] = '%1'").arg(autorizadas));
    const QString chave = QStringLiteral("35260312345678000195550010000000071000000071");
    // The seeded record 50 has neither key nor protocol, and a cancellation quotes both.
    Executar(QStringLiteral("update LoteEnvioNFE set Chave = '%1', Protocolo = '135260000000123' where ID_DadosNFE = 50").arg(chave));
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    j.cbxRegistro->setChecked(true);
    ASSERT_NE(servico, nullptr);
    // Counts the dialogs opened and also steers the helper. The cancellation's is the first, the
    // disablement of a used range the second and that of a free range the third. A refusal that
    // opened a dialog would shift the count and change the numbers typed.
    int dialogos = 0;
    ui::ScopedModalRunner runner([&dialogos](QWidget *w) {
        ++dialogos;
        if (auto *d = qobject_cast<nfe::TJustificativaCancelamentoNfe *>(w)) {
            d->edtJustificativa->setText(QStringLiteral("Venda desfeita pelo cliente"));
            return int(QDialog::Accepted);
        }
        auto *d = qobject_cast<nfe::TInutilizacaoNumeroNfe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        const bool usado = dialogos == 2;
        // 6 to 8 contains 7, the number of document 2; 40 and 41 belong to no document. The used
        // range is given without a series and is refused all the same.
        d->edtNumeroInicial->setText(usado ? QStringLiteral("6") : QStringLiteral("40"));
        d->edtNumeroFinal->setText(usado ? QStringLiteral("8") : QStringLiteral("41"));
        d->edtCoddoc->setText(QStringLiteral("NFE"));
        d->cbxCoddoc->setCurrentIndex(d->cbxCoddoc->findData(QStringLiteral("NFE")));
        d->edtSerie->setText(usado ? QString() : QStringLiteral("1"));
        d->edtData->setDate(QDate(2026, 3, 5));
        d->edtJustificativa->setText(QStringLiteral("Numeros pulados na emissao"));
        d->btnOk->click();
        return d->result();
    });
    ASSERT_TRUE(Selecionar(j, 2));
    j.btnCancelarClick();
    // Refused because the document is still open in SITPGTO, and before any justification is
    // asked.
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(nfe::kDocumentoNaoCancelado)});
    EXPECT_EQ(dialogos, 0);

    Executar(QStringLiteral("update DOCREC set SITPGTO = 'C' where NUMINT = 2"));
    // without a folder for its file nothing is asked nor sent
    Executar(QString::fromUtf8("update FILIAL set [DiretórioAutorizadas20] = null, [DiretórioAssinadas20] = ' '"));
    Periodo(j);
    presenter.shown.clear();
    ASSERT_TRUE(Selecionar(j, 2));
    j.btnCancelarClick();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(nfe::v2::kSemPastaDasAutorizadasV2)});
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(servico->Chamadas.filter(QStringLiteral("CancelaNFEvento|")).isEmpty());
    Executar(QString::fromUtf8("update FILIAL set [DiretórioAutorizadas20] = '%1'").arg(autorizadas));
    Periodo(j);
    j.cbxRegistro->setChecked(true);
    // The answer carries the text that is written to the cancellation file and is shown after the
    // message.
    servico->Responder(QStringLiteral("CancelaNFEvento"), 135, QStringLiteral("135 - Evento registrado e vinculado a NF-e"),
                       QStringLiteral("<procEventoNFe/>"));
    presenter.shown.clear();
    ASSERT_TRUE(Selecionar(j, 2));
    j.btnCancelarClick();
    EXPECT_EQ(presenter.texts(), QStringList());
    EXPECT_EQ(dialogos, 1);
    // One call, identified by the note's key. The two refusals before it sent nothing.
    EXPECT_EQ(servico->Chamadas.filter(QStringLiteral("CancelaNFEvento|")), QStringList{QStringLiteral("CancelaNFEvento|") + chave});
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = 50")).toString(), QStringLiteral("6"));
    EXPECT_EQ(Valor(QStringLiteral("select JustificativaCancelamento from LoteEnvioNFE where ID_DadosNFE = 50")).toString(),
              QStringLiteral("Venda desfeita pelo cliente"));
    EXPECT_TRUE(QFile::exists(QDir(autorizadas).filePath(chave + QStringLiteral("-procCancNFe.xml"))));
    EXPECT_TRUE(j.TextoDoResultado().startsWith(QStringLiteral("135 - Evento registrado"))) << j.TextoDoResultado().toStdString();
    // cancelled once, it is refused
    presenter.shown.clear();
    ASSERT_TRUE(Selecionar(j, 2));
    j.btnCancelarClick();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("O status atual desta NFe não permite que o cancelamento seja executado")});

    // 7 is the branch's note of internal number 2, in whatever series
    Executar(QStringLiteral("update DOCREC set FILIAL = '01' where NUMINT = 2"));
    presenter.shown.clear();
    j.btnInutizacao->click();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("O número 7 pertence à NFE de número interno 2 e não pode ser inutilizado")});
    EXPECT_TRUE(servico->Chamadas.filter(QStringLiteral("InutilizaNroNF2G|")).isEmpty());
    // the fixture's documents hold internal numbers the editor's numbering never gave
    Executar(QStringLiteral("delete from DOCREC"));
    servico->Responder(QStringLiteral("InutilizaNroNF2G"), 102, QStringLiteral("102 - Inutilizacao de numero homologado"));
    presenter.shown.clear();
    j.btnInutizacao->click();
    EXPECT_EQ(presenter.texts(), QStringList());
    // The call is noted with the first number of the range. The two documents recorded below are
    // 40 and 41, from one request.
    EXPECT_EQ(servico->Chamadas.filter(QStringLiteral("InutilizaNroNF2G|")), QStringList{QStringLiteral("InutilizaNroNF2G|40")});
    EXPECT_TRUE(j.TextoDoResultado().startsWith(QStringLiteral("Foram geradas 2 NFE's inutilizadas"))) << j.TextoDoResultado().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where TIPO = 'NFE inutilizada' and LOCAL = '001' and FILIAL = '01' and SERDOC = '1'")).toInt(), 2);
}

// "Carta de Correção", "Consultar NFe" and the two status labels through the window: the
// letter's dialog offers the sequence, the accepted letter is kept, the queries only show.
TEST_F(BalcaoV2NoBanco, CartaConsultaEStatusPelaJanela)
{
    const QString autorizadas = tmp.caminho(QStringLiteral("autorizadas"));
    QDir().mkpath(autorizadas);
    Executar(QString::fromUtf8("update FILIAL set [DiretórioAutorizadas20] = '%1'").arg(autorizadas));
    const QString chave = QStringLiteral("35260312345678000195550010000000071000000071");
    // The note is given mark 7 on purpose: the query and the letter must work for a note issued in
    // contingency too.
    Executar(QStringLiteral("update LoteEnvioNFE set Chave = '%1', StatusSEFAZ = '100', [Contigência] = '7' where ID_DadosNFE = 50").arg(chave));
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    j.cbxRegistro->setChecked(true);
    ASSERT_NE(servico, nullptr);
    QString titulo, classe;
    // Accepts the letter's dialog after typing its text and notes the class of whatever window was
    // opened last. Other windows are rejected, so the print window below closes at once, having
    // been identified by its class.
    ui::ScopedModalRunner runner([&titulo, &classe](QWidget *w) {
        classe = QString::fromLatin1(w->metaObject()->className());
        auto *d = qobject_cast<nfe::TTextoCCeNfe *>(w);
        if (!d)
            return int(QDialog::Rejected);
        titulo = d->windowTitle();
        d->edtTextoCorrecao->setPlainText(QStringLiteral("Onde se lê rua A, leia-se rua B"));
        return int(QDialog::Accepted);
    });
    servico->Responder(QStringLiteral("EnviaCCe2G"), 135, QStringLiteral("135 - Evento registrado e vinculado a NF-e"), QStringLiteral("<procEventoNFe/>"));
    ASSERT_TRUE(Selecionar(j, 2));
    j.btnGerarCCe->click();
    EXPECT_EQ(presenter.texts(), QStringList());
    // The title offers sequence 1 because the record holds no letter yet.
    EXPECT_EQ(titulo, QStringLiteral("Dados da CC-e - Sequencial: 1"));
    EXPECT_EQ(Valor(QString::fromUtf8("select [CCeNumeroCorreção] from LoteEnvioNFE where ID_DadosNFE = 50")).toInt(), 1);
    EXPECT_TRUE(QFile::exists(QDir(autorizadas).filePath(QStringLiteral("CCe#1_") + chave + QStringLiteral("-procEventoNFe.xml"))));
    EXPECT_TRUE(j.TextoDoResultado().startsWith(QStringLiteral("135 - Evento registrado"))) << j.TextoDoResultado().toStdString();

    // the letter's print, of the selected note
    ASSERT_TRUE(Selecionar(j, 2));
    EXPECT_TRUE(j.lblImprimirCCe->isEnabled());
    emit j.lblImprimirCCe->linkActivated(QStringLiteral("#"));
    // The class noted last is that of the letter's print window, so the link opened it and not the
    // note's DANFE.
    EXPECT_EQ(classe, QStringLiteral("TDanfeCC"));

    servico->Responder(QStringLiteral("ConsultaNF2G"), 100, QStringLiteral("100 - Autorizado o uso da NF-e"));
    ASSERT_TRUE(Selecionar(j, 2));
    j.btnConsultarNFe->click();
    EXPECT_EQ(servico->Chamadas.filter(QStringLiteral("ConsultaNF2G|")), QStringList{QStringLiteral("ConsultaNF2G|") + chave});
    EXPECT_TRUE(j.TextoDoResultado().startsWith(QStringLiteral("100 - Autorizado o uso da NF-e")));
    servico->Responder(QStringLiteral("ConsultaStatus2G"), 107, QStringLiteral("107 - Servico em Operacao"));
    emit j.lblStatusSCAN->linkActivated(QString());
    EXPECT_TRUE(j.TextoDoResultado().startsWith(QStringLiteral("107 - Servico em Operacao"))) << j.TextoDoResultado().toStdString();
    // The label's name mentions SCAN, but the call carries the branch's state. What the link must
    // do is fixed by this line.
    EXPECT_EQ(servico->Chamadas.filter(QStringLiteral("ConsultaStatus2G|")), QStringList{QStringLiteral("ConsultaStatus2G|SP")});
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = 50")).toString(), QStringLiteral("5"));
}

// Two desks open on the same branch both show 120: the one that generates second takes the
// branch's counter as it stands then, never the number its screen showed.
TEST_F(BalcaoV2NoBanco, DuasMesasNaoRepetemONumero)
{
    // A second document with a complete item, so that both windows have a note of their own that
    // can be generated.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, TIPO, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                            "(20, 'Venda', 8, '001', '2026-03-10 00:00:00', 'NFE', '1', null, '5102')"));
    Executar(QStringLiteral("insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS, Componente) values "
                            "(20, 20, 1, 1, 10, '41', '07', '07', 'N')"));
    TMontarEnvioNfeV2 a(nullptr), b(nullptr);
    // Both windows read the counter before either one generates, so both fields show 120 from here
    // on.
    for (TMontarEnvioNfeV2 *j : {&a, &b}) {
        Periodo(*j);
        j->cbxRegistro->setChecked(true);
        EXPECT_EQ(j->edtPriNota->value(), 120);
    }
    // The second window generates first and takes 120. The first window still shows 120 when its
    // turn comes, but the row now says 121, so document 20 gets 121 and the counter ends at 122.
    ASSERT_TRUE(Selecionar(b, 1));
    EXPECT_TRUE(b.Gerar(false)) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(Selecionar(a, 20));
    EXPECT_EQ(a.edtPriNota->value(), 120) << "its screen still shows the old counter";
    EXPECT_TRUE(a.Gerar(false)) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 1")).toInt(), 120);
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 20")).toInt(), 121);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL where FILIAL = '01'")).toInt(), 122);
    EXPECT_EQ(a.edtPriNota->value(), 122);
}

// ---- two desks numbering at the same moment, each on its own workstation's connection ----

class DuasEstacoesV2 : public BalcaoV2NoBanco {
protected:
    // The second station's connections are closed before the base removes the company, since an
    // open connection would hold the database. The server flag is read first because the base
    // teardown comes in between. The role is dropped last: PostgreSQL refuses to drop one that
    // still has rights in an existing database.
    void TearDown() override
    {
        outra.reset();
        outraGeral.reset();
        const bool noServidor = !bancoPostgres.isEmpty();
        BalcaoV2NoBanco::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            // The company's database is gone by now, so the role is dropped through a connection
            // to the server's own maintenance database.
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }
    // Creates a real login, grants it the company and opens both databases under it. The two desks
    // then use separate sessions, which is needed for one to wait on the other's lock. The
    // connections belong to the fixture, so the reference returned is valid until TearDown.
    db::Connection &OutraEstacao()
    {
        // The process number keeps test runs on the same server from using the same role. The name
        // is stored before the login is created, so TearDown can drop the role even if a later
        // step fails.
        login = QStringLiteral("estacao_nfe_v2_%1").arg(QCoreApplication::applicationPid());
        // The password that CriarLogin returns is the one used to connect, and not the one passed
        // in.
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        // its general database too, which the builder reads the registrations from
        QString geral = ModuloDados->Geral.connectionString();
        DefinirValorConexao(geral, QStringLiteral("User ID"), login);
        DefinirValorConexao(geral, QStringLiteral("Password"), senha);
        outraGeral = std::make_unique<db::Connection>(QStringLiteral("OutraEstacaoGeral"));
        outraGeral->setConnectionString(geral);
        outraGeral->open();
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra->setConnectionString(conexao);
        outra->open();
        return *outra;
    }
    // What the window would pass to the generation. Both desks receive 120 as the counter they
    // saw, so one of them is bound to hold an old value.
    nfe::BalcaoDaNota Balcao() const
    {
        nfe::BalcaoDaNota b;
        b.Filial = QStringLiteral("01");
        b.NumerarNotas = true;
        b.ContadorDaFilial = 120;
        b.PastaDaGeracao = pastaNotas;
        b.TipoEmissao = QStringLiteral("1");
        return b;
    }
    // The line of the list for one of the two documents, 1 or 20, which share table, type and
    // series and so compete for the same numbers.
    static nfe::LinhaDaLista Linha(qint64 numint)
    {
        nfe::LinhaDaLista l;
        l.NUMINT = numint;
        l.Tabela = QStringLiteral("DOCREC");
        l.Tipo = QStringLiteral("Venda");
        l.SERDOC = QStringLiteral("1");
        return l;
    }
    QString login;
    std::unique_ptr<db::Connection> outraGeral, outra;
};

// Desk A holds its numbering open while desk B, on the other workstation, starts its own: B
// waits for A's commit and takes the next number; neither number is given twice and the
// branch's counter counts both.
TEST_F(DuasEstacoesV2, NumeramAoMesmoTempoSemRepetirNemPerder)
{
    Executar(QStringLiteral("insert into DOCREC (NUMINT, TIPO, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                            "(20, 'Venda', 8, '001', '2026-03-10 00:00:00', 'NFE', '1', null, '5102')"));
    Executar(QStringLiteral("insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS, Componente) values "
                            "(20, 20, 1, 1, 10, '41', '07', '07', 'N')"));
    db::Connection &segunda = OutraEstacao();
    // Each thread has its own desk and its own set of calls. Only the set of A is given the hook,
    // so B runs without interruption.
    nfe::BalcaoDaNota a = Balcao(), b = Balcao();
    nfe::ChamadasDaGeracao ca = nfe::v2::ChamadasDaGeracaoV2(QStringLiteral("01")), cb = nfe::v2::ChamadasDaGeracaoV2(QStringLiteral("01"));
    // Filled by thread B and read after it is joined. It stays empty if B failed, and erroB then
    // says why.
    std::optional<nfe::ResultadoDaGeracao> rb;
    std::string erroB;
    std::atomic<bool> bComecou{false};
    std::thread estacaoB;
    // Runs on A's thread after A has taken its number and before its commit. This is the moment at
    // which a second desk could read the same counter.
    ca.AntesDoCommit = [&] {
        // A has taken its number and holds its transaction: B starts now
        estacaoB = std::thread([&] {
            bComecou = true;
            // An exception that leaves a thread's function ends the whole process, so it is caught
            // here and reported by the assertion after the join.
            try {
                rb = nfe::GerarNota(segunda, b, Linha(20), false, cb);
            } catch (const std::exception &e) {
                erroB = e.what();
            }
        });
        // The hook waits for B to have started, not to have finished. B cannot finish before A
        // commits, so joining it here would leave both waiting for ever.
        while (!bComecou)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Gives B time to reach the numbering while A still holds it. If B is slower than this, it
        // finds the number already committed and the result is the same, so a slow machine does
        // not fail the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    };
    const nfe::ResultadoDaGeracao ra = nfe::GerarNota(ModuloDados->Empresa, a, Linha(1), false, ca);
    // The thread exists only if the hook was called, and joining one that was never started would
    // throw.
    if (estacaoB.joinable())
        estacaoB.join();
    ASSERT_TRUE(rb.has_value()) << erroB;
    // A committed first and keeps 120. B read the counter after that commit and takes 121, which
    // leaves the branch at 122.
    EXPECT_EQ(ra.Numero, 120);
    EXPECT_EQ(rb->Numero, 121);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL where FILIAL = '01'")).toInt(), 122);
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 1")).toInt(), 120);
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 20")).toInt(), 121);
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct NUMDOC) from DOCREC where NUMINT in (1, 20)")).toInt(), 2);
    // each record holds its own document's number in its key
    const std::pair<const nfe::ResultadoDaGeracao *, const char *> notas[] = {{&ra, "000000120"}, {&*rb, "000000121"}};
    for (const auto &[r, numero] : notas) {
        const QString chave = Valor(QStringLiteral("select Chave from LoteEnvioNFE where ID_DadosNFE = %1").arg(r->IdDadosNfe)).toString();
        // The note's number is nine digits after the first 25 of the key: state 2, year and month
        // 4, CNPJ 14, model 2 and series 3. Number 120 is therefore found as 000000120.
        EXPECT_EQ(chave.mid(25, 9), QString::fromLatin1(numero));
    }
    EXPECT_NE(ra.IdDadosNfe, rb->IdDadosNfe);
}

// ---- "Danfe", "Pré-visualizar DANFE" and "Enviar E-mail NF-e" ----

const QString kChaveDoEmail = QStringLiteral("35260312345678000195550010000000301000000307");
const QString kSenhaDoEmail = QStringLiteral("Smtp#V2-Rara42");
const QString kContaDoEmail = QStringLiteral("nfe2@tessela.com.br");
// The exact bytes of the authorised file, with CRLF line ends. The attachment received by the mail
// server must equal them, so a changed line end or encoding would show.
const QByteArray kProcDoEmail = "<nfeProc versao=\"2.00\">\r\n<NFe/>\r\n</nfeProc>\r\n";

// Adds to the desk what delivery needs: note 52 authorised with its file in the folder, a branch
// with a complete mail account, and a customer with contacts. The tests use a local mail server
// and read back what it received.
class EntregaV2 : public BalcaoV2NoBanco {
protected:
    void SetUp() override
    {
        BalcaoV2NoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The key that encrypts secrets is kept in the temporary folder. It must be set before
        // Filial, which encrypts the password, and TearDown puts the setting back.
        DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("config/tessela.chave")));
        autorizadas = tmp.caminho(QStringLiteral("autorizadas"));
        QDir().mkpath(autorizadas);
        Executar(QStringLiteral("update LoteEnvioNFE set StatusInterno = '5', StatusSEFAZ = '100', Chave = '%1', Protocolo = '135260000000999' "
                                "where ID_DadosNFE = 52").arg(kChaveDoEmail));
        Executar(QString::fromUtf8("update PEMPRESA set RAZAO_SOC = 'Tessela Comércio Ltda'"));
        // One contact has an address and the other has none. They are what separates the sector's
        // address from the fall back to the registration's.
        Executar(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor, Email) values (9, 'Ana', 'Fiscal', 'fiscal@avila.com.br'), "
                                "(9, 'Rui', 'Compras', null)"));
        ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set EMAIL = 'bruno@avila.com.br' where NUMCAD = 9"));
        Filial(QStringLiteral("S"), 25);
        QFile f(QDir(autorizadas).filePath(kChaveDoEmail + QStringLiteral("-procNFe.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kProcDoEmail);
    }
    void TearDown() override
    {
        BalcaoV2NoBanco::TearDown();
        DefinirArquivoDaChaveDeSegredos({});
    }
    // Writes the whole mail account of branch 01 with the given SSL mark and port. Since it sets
    // all the columns again, it also repairs the one that a test has just emptied. The address is
    // used as the login too.
    void Filial(const QString &ssl, int porta)
    {
        Executar(QString::fromUtf8("update FILIAL set NomeParaEmail = 'Tessela NF-e', Email = :p0, SMTPHost = '127.0.0.1', SMTPPorta = :p1, "
                                   "SMTPSSL = :p2, SMTPTLS = null, UsuarioLogonEmail = :p0, SenhaLogonEmail = :p3, SetorClienteParaEMail = 'Fiscal', "
                                   "[DiretórioAutorizadas20] = :p4 where FILIAL = '01'"),
                 {kContaDoEmail, QString::number(porta), ssl, CifrarSegredo(kSenhaDoEmail), autorizadas});
    }
    // A server that accepts the branch's login and gives up after the deadline, so a test whose
    // client never connects still ends.
    static smtptest::Options Servidor(smtptest::Tls tls, int prazo = 20000)
    {
        smtptest::Options o;
        o.tls = tls;
        o.user = kContaDoEmail;
        o.password = kSenhaDoEmail;
        o.deadlineMs = prazo;
        return o;
    }
    // The message for record 52 and customer 9, the customer of document 10.
    static nfe::v2::EmailDaNotaV2 Montar() { return nfe::v2::MontarEmailV2(ModuloDados->Empresa, QStringLiteral("01"), 52, 9); }
    static QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    // The texts of a prepared report in page order. A text broken over several lines is joined
    // with blanks, so the checks do not depend on where it was wrapped.
    static QStringList Textos(const report::PreparedReport &r)
    {
        QStringList l;
        for (const auto &p : r.pages)
            for (const report::PreparedItem &i : p.items)
                if (i.kind == report::PreparedItem::Kind::Text)
                    l << i.lines.join(u' ');
        return l;
    }
    QString autorizadas;
};

// Every setting of the branch's account is required; the recipient is the contact of the
// branch's sector, else the registration; subject, message and attachment as the desk offers.
TEST_F(EntregaV2, OEmailDaNotaComoOBalcaoOOferece)
{
    // One setting at a time is set to null and then restored by Filial. Each failure is thus due
    // to that setting alone, and the message is the same for all of them.
    for (const char *coluna : {"NomeParaEmail", "Email", "SMTPHost", "UsuarioLogonEmail", "SenhaLogonEmail", "SMTPPorta", "SMTPSSL"}) {
        SCOPED_TRACE(coluna);
        Executar(QStringLiteral("update FILIAL set %1 = null where FILIAL = '01'").arg(QString::fromUtf8(coluna)));
        EXPECT_EQ(Erro([] { Montar(); }), QString::fromUtf8(nfe::v2::kEmailIncompletoV2));
        Filial(QStringLiteral("S"), 25);
    }
    const nfe::v2::EmailDaNotaV2 e = Montar();
    EXPECT_EQ(e.Para, QStringLiteral("fiscal@avila.com.br"));
    // The hidden copy goes to the branch's own address, so the branch keeps what it sent.
    EXPECT_EQ(e.Cco, kContaDoEmail);
    // The number is written with nine digits, as in the key, and not as the 30 stored in the
    // document.
    EXPECT_EQ(e.Assunto, QString::fromUtf8("Envio do arquivo XML da Nota Fiscal Eletrônica número 000000030"));
    EXPECT_EQ(e.Mensagem, QString::fromUtf8("Prezado Cliente,\r\n\r\nSegue em anexo o arquivo XML da NF-e número 000000030, autorizada pelo "
                                            "protocolo 135260000000999.\r\n\r\nAtenciosamente,\r\nTessela Comércio Ltda"));
    EXPECT_EQ(e.Anexo, QDir(autorizadas).filePath(kChaveDoEmail + QStringLiteral("-procNFe.xml")));
    // a sector without a contact's address falls to the registration's
    EXPECT_EQ(nfe::v2::EmailDoClienteV2(ModuloDados->Empresa, 9, QStringLiteral("Compras")), QStringLiteral("bruno@avila.com.br"));
    // No contact belongs to this sector, while the sector above has a contact without an address.
    // Both cases fall back to the registration's address.
    EXPECT_EQ(nfe::v2::EmailDoClienteV2(ModuloDados->Empresa, 9, QStringLiteral("Vendas")), QStringLiteral("bruno@avila.com.br"));
    // A key of ten digits is refused with a message that names the length of 44.
    Executar(QStringLiteral("update LoteEnvioNFE set Chave = '3526031234' where ID_DadosNFE = 52"));
    EXPECT_TRUE(Erro([] { Montar(); }).contains(QStringLiteral("44")));
}

// Through the window: the dialog offers the message, the operator's edits go, the server is
// reached over TLS with the branch's login and the one file attached byte for byte.
TEST_F(EntregaV2, PelaJanelaVaiOArquivoAutorizado)
{
    smtptest::Server servidor(Servidor(smtptest::Tls::Implicit));
    // The server picks its port at run time, so the account is written again with that port.
    Filial(QStringLiteral("S"), servidor.port());
    {
        TMontarEnvioNfeV2 j(nullptr);
        // The server's certificate comes from its own authority, whose file is given to the client
        // so that the connection can be verified.
        j.OpcoesDoEmail = {servidor.caFile(), 10};
        Periodo(j);
        ASSERT_TRUE(Selecionar(j, 10));
        QString para, cco, anexo, assunto;
        ui::ScopedModalRunner executar([&](QWidget *w) {
            auto *d = qobject_cast<TDadosEnvioNfeNfe *>(w);
            EXPECT_TRUE(d) << w->metaObject()->className();
            if (!d)
                return 0;
            // What the dialog offered is copied out and checked after it closes. The subject is
            // then edited, so the message received shows whether the operator's text or the
            // original one was sent.
            para = d->edtPara->text();
            cco = d->edtCC->text();
            anexo = d->edtAnexo->text();
            assunto = d->edtAssunto->text();
            d->edtAssunto->setText(QStringLiteral("XML da nota 30"));
            d->btnOK->click();
            return d->result();
        });
        emit j.lblEmailXML->linkActivated(QStringLiteral("#"));
        EXPECT_EQ(para, QStringLiteral("fiscal@avila.com.br"));
        EXPECT_EQ(cco, kContaDoEmail);
        EXPECT_EQ(anexo, QDir(autorizadas).filePath(kChaveDoEmail + QStringLiteral("-procNFe.xml")));
        EXPECT_TRUE(assunto.endsWith(QStringLiteral("000000030")));
        EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("Enviando E-mail...\nE-mail enviado para fiscal@avila.com.br"));
        EXPECT_EQ(j.edtResultadoLog->toPlainText(), QStringLiteral("E-mail enviado para fiscal@avila.com.br"));
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    }
    // The window is already gone at this point. The call waits for the server to end and returns
    // what it recorded.
    const auto sessoes = servidor.wait();
    ASSERT_EQ(sessoes.size(), 1);
    EXPECT_TRUE(sessoes[0].tlsActive);
    EXPECT_FALSE(sessoes[0].authOnClear);
    EXPECT_EQ(sessoes[0].authPassword, kSenhaDoEmail);
    // The hidden copy is a recipient of the envelope like the other one, so both addresses appear
    // here.
    EXPECT_EQ(sessoes[0].rcptTo, (QStringList{QStringLiteral("fiscal@avila.com.br"), kContaDoEmail}));
    const smtptest::MimePart m = smtptest::parseMime(sessoes[0].data);
    EXPECT_EQ(m.header(QStringLiteral("Subject")), QStringLiteral("XML da nota 30"));
    QStringList anexos;
    // Looks at the message's final parts and skips those without a file name, which are the text.
    // What remains must be the single attachment.
    for (const smtptest::MimePart *p : m.leaves()) {
        const QString nome = p->param(QStringLiteral("Content-Disposition"), QStringLiteral("filename"));
        if (nome.isEmpty())
            continue;
        anexos << nome;
        EXPECT_EQ(p->body, kProcDoEmail);
    }
    EXPECT_EQ(anexos, QStringList{kChaveDoEmail + QStringLiteral("-procNFe.xml")});
}

// Cancelled, nothing goes and the panes stay empty; a branch whose server has no TLS is told
// why, and its password never crosses the clear connection.
TEST_F(EntregaV2, CanceladoOuSemConexaoSeguraNadaSai)
{
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    ASSERT_TRUE(Selecionar(j, 10));
    {
        // This helper lasts for the inner block only, so that the second attempt below can have
        // one that accepts.
        ui::ScopedModalRunner cancelar([](QWidget *) { return int(QDialog::Rejected); });
        emit j.lblEmailXML->linkActivated(QStringLiteral("#"));
    }
    EXPECT_TRUE(j.TextoDoResultado().isEmpty());
    EXPECT_TRUE(j.edtResultadoLog->toPlainText().isEmpty());

    // A server that offers no TLS, with a short deadline because the client is expected to give up
    // before logging in.
    smtptest::Server servidor(Servidor(smtptest::Tls::None, 3000));
    Filial(QStringLiteral("N"), servidor.port());
    j.OpcoesDoEmail = {servidor.caFile(), 5};
    {
        ui::ScopedModalRunner aceitar([](QWidget *w) {
            auto *d = qobject_cast<TDadosEnvioNfeNfe *>(w);
            if (!d)
                return 0;
            d->btnOK->click();
            return d->result();
        });
        emit j.lblEmailXML->linkActivated(QStringLiteral("#"));
    }
    EXPECT_TRUE(j.edtResultadoLog->toPlainText().contains(QString::fromUtf8("conexão segura"))) << j.edtResultadoLog->toPlainText().toStdString();
    EXPECT_FALSE(j.TextoDoResultado().contains(kSenhaDoEmail));
    // The server's own record is what proves it: no session it saw received a password. The
    // window's text could not show that.
    for (const smtptest::Session &s : servidor.wait())
        EXPECT_TRUE(s.authPassword.isEmpty());
}

// "Danfe" opens the 2.00 DANFE's window preset for the selected note.
TEST_F(EntregaV2, DanfeAbreAJanelaDaNota)
{
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    ASSERT_TRUE(Selecionar(j, 10));
    QString nome, numero;
    bool travado = false;
    {
        // The window is identified and read while it is open, and 0 closes it. The values are
        // checked outside, so a window that never opened leaves them empty and fails there.
        ui::ScopedModalRunner ver([&](QWidget *w) {
            if (auto *d = qobject_cast<TDanfe *>(w)) {
                nome = d->objectName();
                numero = d->edtNumint->text();
                travado = !d->edtNumint->isEnabled();
            }
            return 0;
        });
        j.btnDanfe->click();
    }
    EXPECT_EQ(nome, QStringLiteral("DanfeV2"));
    EXPECT_EQ(numero, QStringLiteral("10"));
    // The internal number is filled in and locked, so the window prints the note chosen in the
    // desk and no other.
    EXPECT_TRUE(travado);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// The proof of a document that has no note yet, on the proof model the financial parameters
// keep: read from the document as it stands, its PDF's text read back, nothing written. The
// kind chooses what it refers to: a return lists the entry documents its items return, a
// complementary note the output it complements, with its one item at no value.
TEST_F(EntregaV2, ConferenciaAntesDaNotaPeloModeloGuardado)
{
    // A small model with one band for each of the three data sets: the note, its items and its
    // references. Each band prints one line with a fixed first word, so the expected texts show
    // which set a value came from and in what order.
    const char *const modelo = R"(<?xml version="1.0" encoding="UTF-8"?>
<TesselaReport version="1">
    <Page paper="9" orientation="portrait" paperSource="0" useMargins="true" marginLeft="18" marginTop="18" marginRight="18" marginBottom="18">
        <Band type="MasterData" name="bndMovimento" left="0" top="0" width="700" height="40" dataset="Movimento">
            <Memo name="memTitulo" left="0" top="0" width="700" height="14" fontFamily="Arial" fontSize="10" bold="true" textColor="#ff000000" align="left" valign="top">
                <Text>CONFERENCIA V2 [Movimento."xNomedest"] FIN [Movimento."finNFe"]</Text>
            </Memo>
        </Band>
        <Band type="DetailData" name="bndItens" left="0" top="48" width="700" height="24" dataset="Itens">
            <Memo name="memItem" left="0" top="0" width="700" height="12" fontFamily="Arial" fontSize="8" textColor="#ff000000" align="left" valign="top">
                <Text>ITEM [Itens."xProd"] [Itens."vProd"]</Text>
            </Memo>
        </Band>
        <Band type="DetailData" name="bndNFref" left="0" top="80" width="700" height="24" dataset="frpNFref">
            <Memo name="memRef" left="0" top="0" width="700" height="12" fontFamily="Arial" fontSize="8" textColor="#ff000000" align="left" valign="top">
                <Text>REF [frpNFref."refNFE"]/[frpNFref."mod"]/[frpNFref."serie"]/[frpNFref."nNF"]/[frpNFref."CNPJ"]/[frpNFref."AAMM"]</Text>
            </Memo>
        </Band>
    </Page>
</TesselaReport>
)";
    {
        // Stored through a bytes parameter, because the model is a file's content and would need
        // escaping inside a statement.
        db::Dataset d(QStringLiteral("modelo"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("update PARFN set ModeloDanfeConferencia = :M"));
        d.paramByName(QStringLiteral("M")).setValue(QByteArray(modelo));
        d.execSQL();
    }
    const QString chaveDaCompra = QStringLiteral("35260211222333000181550010000000771000000137");
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFP', 'Nota fiscal de produtor', '04')"));
    // The documents that the cases refer to. Return 20 sends back purchase 13 twice and the
    // producer's note 14 once, return 22 sends back a purchase without a key, and 21 complements
    // sale 10. They are inserted before the returns that name them.
    for (const QString &sql : {
             // an entry document's items
             QStringLiteral("insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS) values "
                            "(30, 11, 1, 2, 5, '41', '07', '07')"),
             // what a return sends back: a purchase's NF-e, and a rural producer's paper note
             QStringLiteral("insert into FORNEC (FORNECEDOR, CONTICMS, eProdutorRural) values (9, 'N', 'S')"),
             QStringLiteral("insert into DOCPAG (NUMINT, TIPO, FORNECEDOR, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, ChaveNfe) values "
                            "(13, 'Compra', 8, '001', '2026-02-10 00:00:00', 'NFE', '1', 77, '1102', '%1'), "
                            "(14, 'Compra', 9, '001', '2026-02-20 00:00:00', 'NFP', '2', 88, '1102', null), "
                            // a purchase's NF-e whose key was never typed in
                            "(15, 'Compra', 8, '001', '2026-02-25 00:00:00', 'NFE', '1', 99, '1102', null)")
                 .arg(chaveDaCompra),
             QString::fromUtf8("insert into DOCREC (NUMINT, TIPO, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, DocSaidaEstornado, "
                               "NumrefNFComplementar, ICM, IPI) values "
                               "(20, 'Devolução', 9, '001', '2026-03-10 00:00:00', 'NFE', '1', null, '5102', null, null, null, null), "
                               "(22, 'Devolução', 8, '001', '2026-03-12 00:00:00', 'NFE', '1', null, '5102', null, null, null, null), "
                               // the complement of the sale 10's tax, which the desk has authorised
                               "(21, 'Nota complementar', 8, '001', '2026-03-11 00:00:00', 'NFE', '1', null, '5102', 10, 1, 18, 5)"),
             // the first and the last item return the same purchase: one reference
             QStringLiteral("insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS, Componente, DocEntradaEstornadoit) values "
                            "(40, 20, 1, 1, 7, '41', '07', '07', 'N', 13), (41, 20, 1, 2, 4, '41', '07', '07', 'N', 14), "
                            "(42, 20, 1, 1, 3, '41', '07', '07', 'N', 13), (43, 22, 1, 1, 6, '41', '07', '07', 'N', 15)"),
         })
        Executar(sql);
    // Taken before the proofs, to show at the end that none of them created a record.
    const int registros = Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt();
    nfe::v2::PedidoDaConferenciaV2 p;
    p.Serie = QStringLiteral("1");
    p.Filial = QStringLiteral("01");
    // A reference prints as key, model, series, number, CNPJ and month. Purchase 13, of February
    // 2026, gives 2602; the producer's note has no key, so its line starts with the slash. Item
    // values are quantity times price: the second item of return 20 is 2 at 4, hence 8, and the
    // entry's item is 2 at 5, hence 10.
    const struct Caso {
        const char *ambiente; // the branch's environment: in homologation the recipient is the test's caption
        qint64 numint;
        const char *tabela;
        const char16_t *tipo;
        std::initializer_list<const char16_t *> textos;
    } casos[] = {
        {"2", 1, "DOCREC", u"Venda", {u"CONFERENCIA V2 NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL FIN 1", u"ITEM Parafuso 10"}},
        {"1", 1, "DOCREC", u"Venda", {u"CONFERENCIA V2 Silva e Filhos FIN 1", u"ITEM Parafuso 10"}},
        // an entry: read through the payables' form, without references, instalments or components
        {"1", 11, "DOCPAG", u"Entrada", {u"CONFERENCIA V2 Bruno Ávila FIN 1", u"ITEM Parafuso 10"}},
        {"1", 20, "DOCREC", u"Devolução",
         {u"CONFERENCIA V2 Bruno Ávila FIN 1", u"ITEM Parafuso 7", u"ITEM Parafuso 8", u"ITEM Parafuso 3",
          u"REF 35260211222333000181550010000000771000000137/55/1/77/11222333000181/2602", u"REF /04/2/88/12345678909/2602"}},
        // before the purchase's key is typed in the proof still lists it by its parts; "Gerar" refuses
        {"1", 22, "DOCREC", u"Devolução", {u"CONFERENCIA V2 Silva e Filhos FIN 1", u"ITEM Parafuso 6", u"REF /55/1/99/11222333000181/2602"}},
        {"1", 21, "DOCREC", u"Nota complementar",
         {u"CONFERENCIA V2 Silva e Filhos FIN 2", u"ITEM Parafuso 0", u"REF 35260312345678000195550010000000301000000307/55/1/30/12345678000195/2603"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.tipo).toStdString() + " " + c.ambiente);
        // The environment is changed for each case and no window is open, so the proof must read
        // it when it is prepared.
        Executar(QStringLiteral("update FILIAL set AmbienteNFe20 = '%1' where FILIAL = '01'").arg(QString::fromLatin1(c.ambiente)));
        p.Numint = c.numint;
        p.Tabela = QString::fromLatin1(c.tabela);
        p.Tipo = QString::fromUtf16(c.tipo);
        const auto tela = nfe::v2::PrepararConferenciaV2(p);
        ASSERT_EQ(tela->Movimento.recordCount(), 1);
        EXPECT_EQ(tela->Movimento.fieldByName(QStringLiteral("Tabela")).asString(), p.Tabela);
        // Instalments and components exist for a document of DOCREC. For an entry the two sets
        // must not be offered to the model at all, not merely be empty.
        EXPECT_EQ(tela->DataSets().contains(&tela->Vencimentos), p.Tabela == u"DOCREC");
        EXPECT_EQ(tela->DataSets().contains(&tela->Componentes), p.Tabela == u"DOCREC");
        QStringList esperados;
        for (const char16_t *t : c.textos)
            esperados << QString::fromUtf16(t);
        // The texts are compared as a list, so an extra line, a missing one or a different order
        // fails.
        EXPECT_EQ(Textos(tela->Preparado()), esperados);
        QTemporaryDir saida;
        const QString pdf = QDir(saida.path()).filePath(QStringLiteral("conferencia.pdf"));
        report::exportReport(tela->Preparado(), report::ExportType::Pdf, pdf);
        // The same texts are read back from the exported PDF by an external program, which must be
        // installed. This finds characters that are drawn but cannot be read as text, such as an
        // accent lost in the export.
        QProcess leitor;
        leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(leitor.waitForFinished());
        QStringList lidos;
        for (const QString &linha : QString::fromUtf8(leitor.readAllStandardOutput()).split(u'\n'))
            if (!linha.trimmed().isEmpty())
                lidos << linha.simplified();
        EXPECT_EQ(lidos, esperados);
    }

    // the proof numbers nothing and stores nothing
    for (int numint : {1, 20, 21, 22})
        EXPECT_TRUE(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = %1").arg(numint)).isNull()) << numint;
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), registros);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL where FILIAL = '01'")).toInt(), 120);
}

// "Assinar" and "Validar" stay hidden; where a desk shows them they act on the selected note.
TEST_F(EntregaV2, AssinarEValidarOcultosAgemNaNota)
{
    TMontarEnvioNfeV2 j(nullptr);
    Periodo(j);
    EXPECT_TRUE(j.btnAssinar->isHidden());
    EXPECT_TRUE(j.btnValidar->isHidden());
    // The fixture left this record authorised. It goes back to generated, with no text, so that
    // the two commands apply to it.
    Executar(QStringLiteral("update LoteEnvioNFE set StatusInterno = '1', XML_Envio = null where ID_DadosNFE = 52"));
    ASSERT_TRUE(Selecionar(j, 10));
    j.btnValidarClick();
    EXPECT_EQ(j.TextoDoResultado(), QString::fromUtf8(nfe::v2::kSemXmlParaValidar));
    Executar(QStringLiteral("update LoteEnvioNFE set XML_Envio = '<NFe/>' where ID_DadosNFE = 52"));
    ASSERT_NE(servico, nullptr);
    // without the branch's folder of signed files nothing is signed
    j.btnAssinarClick();
    // The refusal comes from the missing folder, and the next line shows that the component was
    // not called.
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(nfe::v2::kSemPastaDasAssinadasV2)});
    EXPECT_TRUE(servico->Chamadas.filter(QStringLiteral("Assinar|")).isEmpty());
    const QString assinadas = tmp.caminho(QStringLiteral("assinadas"));
    QDir().mkpath(assinadas);
    Executar(QString::fromUtf8("update FILIAL set [DiretórioAssinadas20] = '%1'").arg(assinadas));
    j.edtFilialExit();
    ASSERT_TRUE(Selecionar(j, 10));
    // The scripted answer of the signature: the note inside its batch. The whole of it is stored
    // and written to the file, while the pane shows the note's part alone.
    const QString assinado = QStringLiteral("<enviNFe versao=\"1.10\"><idLote>000000000000052</idLote><NFe><Signature/></NFe></enviNFe>");
    servico->Responder(QStringLiteral("Assinar"), 5300, QStringLiteral("XML assinado"), assinado);
    j.btnAssinarClick();
    // A signed note moves from status 1 to 2, and its text is replaced by the signed batch.
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = 52")).toString(), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE where ID_DadosNFE = 52")).toString(), assinado);
    // what the component was given: the invoice in its 1.10 batch
    EXPECT_TRUE(servico->Chamadas.filter(QStringLiteral("Assinar|")).value(0).contains(QStringLiteral("enviNFe_v1.10.xsd\" versao=\"1.10\">")));
    EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("XML assinado\n<NFe><Signature/></NFe>"));
    QFile lote(QDir(assinadas).filePath(kChaveDoEmail + QStringLiteral("-env-lot.xml")));
    ASSERT_TRUE(lote.open(QIODevice::ReadOnly));
    // The file in the folder of signed batches holds the same bytes as the record, and is named
    // after the note's key.
    EXPECT_EQ(lote.readAll(), assinado.toUtf8());
}

} // namespace testes_balcao_nfe_v2
