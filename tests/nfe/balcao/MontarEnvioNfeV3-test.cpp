// The issuing desk on a real company: its caption with the component's version and the desk that
// does not open without it; the list's model, kinds, marks, filter and order; the operator's
// options kept between windows; "Gerar" through the window.
#include "Repositorio/core/Excecoes.h"
#include "nfe/balcao/ListaDeDocumentos.h"
#include "nfe/balcao/MontarEnvioNfeV3.h"
#include "nfe/servico/DialogMsgNFE.h"
#include "nfe/servico/ServicoNFe.h"
#include "platform/db/Field.h"
#include "database/procedures/Numeracao.h"
#include "nfe/support/NotaNoBanco.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace {

using nfe::TMontarEnvioNfeV3;

// A component that answers only its version and the preparation.
class ServicoDoBalcao : public nfe::ServicoNFe {
public:
    // The desk puts this in its caption, so finding 9.9.9 there shows that it asked the component.
    QString Versao() override { return QStringLiteral("9.9.9"); }
    // This and the other bodies that return {} give a blank reply and no error, so a test that
    // needs one of these calls must not rely on this double.
    nfe::Resposta PegaNomeCertificado(const QString &) override { return {}; }
    nfe::Resposta Assinar(const QString &, const QString &, const QString &) override { return {}; }
    nfe::ResultadoDaValidacao ValidaXML(const QString &) override { return {}; }
    // The text comes back unchanged under the success message 5000. GerarPelaJanela later replaces
    // this step with one that leaves XmlPreparado empty, which is how a refusal looks.
    nfe::ResultadoDaPreparacao PrepararXML(const QString &xml) override
    {
        nfe::ResultadoDaPreparacao r;
        r.Mensagem = QStringLiteral("5000 - XML preparado");
        r.XmlPreparado = xml;
        return r;
    }
    nfe::Resposta AssinarNFCe400(const nfe::PedidoNFCe &) override { return {}; }
    nfe::Resposta EnviaNFSincrono(const nfe::ContextoDoServico &, const QString &) override { return {}; }
    nfe::Resposta EnviaNFe2G(const nfe::ContextoDoServico &, const QString &) override { return {}; }
    nfe::Resposta BuscaNFe2G(const nfe::ContextoDoServico &, const QString &, const QString &) override { return {}; }
    nfe::Resposta ConsultaNF2G(const nfe::ContextoDoServico &, const QString &) override { return {}; }
    nfe::Resposta CriaProcNFe2G(const nfe::ContextoDoServico &, const QString &, const QString &, const QString &) override { return {}; }
    nfe::Resposta CancelaNFEvento(const nfe::ContextoDoServico &, const nfe::PedidoDeEvento &) override { return {}; }
    nfe::Resposta EnviaCCe2G(const nfe::ContextoDoServico &, const nfe::PedidoDeEvento &) override { return {}; }
    nfe::Resposta InutilizaNroNF2G(const nfe::ContextoDoServico &, const nfe::PedidoDeInutilizacao &) override { return {}; }
    nfe::Resposta ConsultaStatus2G(const nfe::ContextoDoServico &, const QString &) override { return {}; }
    nfe::Resposta EnvEmail(const nfe::PedidoDeEmail &) override { return {}; }
};

// Gives the desk tests a company with two branches and a set of documents in which each row stands
// for one rule of the list, with a double in place of the component. SetUp installs the double
// before a desk is built, because the constructor already asks for the version. Periodo then fills
// the list for a branch in March 2026, and Coluna reads one column of it from top to bottom.
// TearDown takes the double away again, since the factory outlives the test.
class BalcaoNoBanco : public testsupport::EmpresaNoBanco {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // the records' keys come from the program's numbering procedures
        database::RegistrarProcedimentosDeNumeracao();
        // The base may have skipped or failed without stopping this function, and the lines below
        // need ModuloDados.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        nfe::DefinirFabricaDeServicoNFe([] { return std::make_unique<ServicoDoBalcao>(); });
        pastaNotas = tmp.caminho(QStringLiteral("notas"));
        QDir().mkpath(pastaNotas);
        // Client 9 has no e-mail, to show that a null comes out as empty text, and the two names
        // give the order and the filter something to separate.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, EMAIL) values (8, 'Silva & Filhos', 's@f.com'), "
                                                            "(9, 'Bruno Ávila', null)"),
                                             false, &ModuloDados->Geral));
        // NFE and NFC separate the models 55 and 65 of the two desks. NFT is also model 55 but
        // marked as issued by third parties, so its document must stay out.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL, [EmissãoTerceiros]) values "
                                                               "('NFE', 'NF-e', '55', null), ('NFC', 'NFC-e', '65', null), ('NFT', 'De terceiros', '55', 'S')"),
                                             false, &ModuloDados->Geral));
        if (Valor(QStringLiteral("select count(*) from PARFN")).toInt() == 0)
            Executar(QStringLiteral("insert into PARFN default values"));
        // In the NF-e list of branch 01 in March, document 4 falls out by its model 65, 5 by
        // branch 02, 6 as a third party's, 8 by its date of 1 April and 12 for lacking the 'P' in
        // EmissãoNotaFiscal. Document 3, at 18:00 on 31 March, must stay in, so the end date
        // covers its whole day. A new row within these limits changes the expected columns of
        // several tests.
        for (const char *sql : {
                 "update PARFN set GravarNumeracaoNFPorEstacao = 'N'",
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, NumeroNFE, AmbienteNFe20) values ('01', 'Matriz', 'MS', 120, '2'), ('02', 'Outra', 'CE', 1, '1')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Loja', '02')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, DocSaidaEstornado, ID_DADOSNFE20) values "
                 "(1, 'Venda', 8, '001', '2026-03-02 10:00:00', 'NFE', ' 1 ', null, '5102', null, null), "
                 "(2, 'Simples Faturamento', 9, '001', '2026-03-03 00:00:00', 'NFE', null, 7, '5929', 1, 50), "
                 "(3, 'Simples Remessa', 9, '001', '2026-03-31 18:00:00', 'NFE', '', 8, '5929', null, 51), "
                 "(4, 'Venda', 8, '001', '2026-03-04 00:00:00', 'NFC', '1', null, '5102', null, null), "
                 "(5, 'Venda', 8, '002', '2026-03-04 00:00:00', 'NFE', '1', null, '5102', null, null), "
                 "(6, 'Venda', 8, '001', '2026-03-04 00:00:00', 'NFT', '1', null, '5102', null, null), "
                 "(7, 'Retorno', 8, '001', '2026-03-04 00:00:00', 'NFE', '1', null, '5102', null, null), "
                 "(8, 'Venda', 8, '001', '2026-04-01 00:00:00', 'NFE', '1', null, '5102', null, null)",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, CODDOC, SERDOC, CODFIS, [EmissãoNotaFiscal]) values "
                 "(11, 'Entrada', 9, '001', '2026-03-05 00:00:00', 'NFE', '1', '1102', 'P'), (12, 'Entrada', 9, '001', '2026-03-05 00:00:00', 'NFE', '1', '1102', null)",
                 "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, [Contigência]) values (50, '5', 'S'), (51, '9', null)",
                 // a return the company issues itself
                 "update DOCREC set [EmissãoNotaFiscal] = 'P' where NUMINT = 7",
                 // kinds compare without regard to case or accents
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, CODFIS, DocEntradaEstornado) values "
                 "(9, 'SIMPLES REMESSA', 8, '001', '2026-03-20 00:00:00', 'NFE', '1', '5949', 3)",
             })
            Executar(QString::fromUtf8(sql));
        // This runs after the loop because the branches are created there; without a where clause,
        // both get the same folder.
        Executar(QString::fromUtf8("update FILIAL set [DiretórioNãoAssinadas20] = '%1'").arg(pastaNotas));
    }
    void TearDown() override
    {
        // The factory is cleared before the object is released, so whatever asks for the component
        // next gets neither this double nor its factory.
        nfe::DefinirFabricaDeServicoNFe({});
        nfe::LiberarObjetoNFeUtil2G();
        ModuloConectado::TearDown();
    }
    static void Periodo(TMontarEnvioNfeV3 &j, const QString &filial = QStringLiteral("01"))
    {
        j.edtDe->setDate(QDate(2026, 3, 1));
        j.edtAte->setDate(QDate(2026, 3, 31));
        j.edtFilial->setText(filial);
        // The exit handler is called by hand because setText moves no focus; it loads the branch
        // and runs the search.
        j.edtFilialExit();
    }
    // Walks the whole list and goes back to the first row, so a click or a field read afterwards
    // acts on the first document again.
    static QStringList Coluna(TMontarEnvioNfeV3 &j, const char *coluna)
    {
        QStringList l;
        for (j.qryPesquisa.first(); !j.qryPesquisa.eof(); j.qryPesquisa.next())
            l << j.qryPesquisa.fieldByName(QString::fromUtf8(coluna)).asString();
        j.qryPesquisa.first();
        return l;
    }
    QString pastaNotas;
};

TEST_F(BalcaoNoBanco, LegendaComAVersaoEOsControlesDoModelo)
{
    TMontarEnvioNfeV3 nfe(nullptr, false);
    EXPECT_EQ(nfe.windowTitle(), QString::fromUtf8("Geração de Nota Fiscal Eletrônica V4.00 - DLL Versão 9.9.9"));
    TMontarEnvioNfeV3 nfce(nullptr, true);
    EXPECT_EQ(nfce.windowTitle(), QString::fromUtf8("Geração de Nota Fiscal a Consumidor Eletrônica V4.00 - DLL Versão 9.9.9"));
    // isVisible is false for every child of a window that is not shown, so without these calls the
    // checks for hidden controls would pass for nothing.
    nfe.show();
    nfce.show();
    for (const char *nome : {"lblImprimirCCe", "btnGerarCCe", "lblEmailXML", "lblStatusSCAN", "lblConferirDANFE"}) {
        EXPECT_FALSE(nfce.findChild<QWidget *>(QString::fromLatin1(nome))->isVisible()) << nome;
        EXPECT_TRUE(nfe.findChild<QWidget *>(QString::fromLatin1(nome))->isVisible()) << nome;
    }
    EXPECT_TRUE(nfce.lblConferirDANFENFCe->isVisible());
    EXPECT_FALSE(nfe.lblConferirDANFENFCe->isVisible());
    // These controls exist but are not shown; the log still receives text, as GerarPelaJanela
    // checks.
    for (QWidget *w : std::initializer_list<QWidget *>{nfe.btnBuscaResultado, nfe.btnAssinar, nfe.btnValidar, nfe.lblAjusteDuplicidade, nfe.edtResultadoLog})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(nfe.edtPriNota->isEnabled());

    // homologation in the branch: the label shows; the state's service
    Periodo(nfe);
    // Branch 01 has AmbienteNFe20 '2' and shows the label; branch 02 has '1', so the label must go
    // away when the branch changes.
    EXPECT_TRUE(nfe.lblHomologacao->isVisible());
    EXPECT_EQ(nfe.qryFilial.fieldByName(QStringLiteral("siglaWS")).asString(), QStringLiteral("SVRS"));
    Periodo(nfe, QStringLiteral("02"));
    EXPECT_FALSE(nfe.lblHomologacao->isVisible());
    EXPECT_EQ(nfe.qryFilial.fieldByName(QStringLiteral("siglaWS")).asString(), QStringLiteral("SVAN"));
    // MG, BA, SP and PR have services of their own, while the others share SVRS or SVAN. The
    // lower-case "rj" checks that the case of the state does not matter.
    for (const auto &[uf, sigla] : {std::pair{"MS", "SVRS"}, {"CE", "SVAN"}, {"MG", "MG"}, {"BA", "BA3"}, {"SP", "SP3"}, {"PR", "PR3"}, {"rj", "SVRS"}})
        EXPECT_EQ(nfe::SiglaDoServico(QString::fromLatin1(uf)), QString::fromLatin1(sigla)) << uf;
}

// Without the component the version dialog shows, and after "OK" no desk opens.
TEST_F(BalcaoNoBanco, SemOComponenteODialogoEDeskNenhum)
{
    // The constructor asks the component for its version, so a factory that throws makes it fail
    // there, before a window exists.
    nfe::DefinirFabricaDeServicoNFe([]() -> std::unique_ptr<nfe::ServicoNFe> { throw std::runtime_error("sem esquemas"); });
    QString visto;
    // The dialog runs its own event loop inside the constructor and the test is stuck there, so
    // only something driven by that loop, such as a timer, can press "OK".
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        // Until the dialog is up the active modal widget is null, the cast gives null too, and the
        // timer simply tries again 20 ms later.
        if (auto *d = qobject_cast<TDialogMsgNFE *>(QApplication::activeModalWidget())) {
            visto = d->windowTitle();
            d->btnOk->click();
        }
    });
    t.start(20);
    // EAbort leaves the constructor, so no object comes into being; the search of the top-level
    // widgets below confirms it.
    EXPECT_THROW(TMontarEnvioNfeV3(nullptr, false), EAbort);
    EXPECT_EQ(visto, QString::fromUtf8("Erro de incompatibilidade de versão da DLL FlexDocs"));
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TMontarEnvioNfeV3 *>(w)) << "a desk was left";
    // The error has its own dialog, so no message box may come on top of it.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

TEST_F(BalcaoNoBanco, ListaDoModeloDoPeriodoEDaFilial)
{
    TMontarEnvioNfeV3 j(nullptr, false);
    // An empty branch must be answered with a text in the result pane, not with a list of all
    // branches.
    j.edtFilial->clear();
    j.Pesquisar({});
    EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("Filial deve ser informada"));
    Periodo(j);
    // model 55 of branch 01 in March, the third parties' and the payable without issue left out
    EXPECT_EQ(Coluna(j, "NUMINT"), (QStringList{"1", "2", "3", "7", "9", "11"}));
    EXPECT_EQ(Coluna(j, "Tabela"), (QStringList{"DOCREC", "DOCREC", "DOCREC", "DOCREC", "DOCREC", "DOCPAG"}));
    // The direction does not follow the table: document 7 is in DOCREC but is a return, so it
    // counts as an entry like the payable 11.
    EXPECT_EQ(Coluna(j, "Movimento"), (QStringList{QString::fromUtf8("Saída"), QString::fromUtf8("Saída"), QString::fromUtf8("Saída"),
                                                   QStringLiteral("Entrada"), QString::fromUtf8("Saída"), QStringLiteral("Entrada")}));
    // Documents 2 and 3 share CODFIS 5929 but differ in type and in DocSaidaEstornado, and get
    // different titles. Document 9 is a return by its DocEntradaEstornado, and its upper-case type
    // is still recognised.
    EXPECT_EQ(Coluna(j, "TIPO"), (QStringList{"Venda", "Nota complementar de valor ou ICMS ST", "NF vinculada a ECF", "Retorno",
                                             QString::fromUtf8("Simples Remessa Devolução"), "Entrada"}));
    // The series is normalised: ' 1 ' loses its blanks, and both null and empty become 0.
    EXPECT_EQ(Coluna(j, "SERDOC"), (QStringList{"1", "0", "0", "1", "1", "1"}));
    // Documents 2 and 3 have LoteEnvioNFE rows, 50 with status 5 and 51 with 9; the others have
    // none and count as not generated, status 0 in the next check.
    EXPECT_EQ(Coluna(j, "Situação"), (QStringList{QString::fromUtf8("Não Gerado"), QStringLiteral("Autorizado"), QStringLiteral("Erro no processamento"),
                                                 QString::fromUtf8("Não Gerado"), QString::fromUtf8("Não Gerado"), QString::fromUtf8("Não Gerado")}));
    EXPECT_EQ(Coluna(j, "StatusInterno"), (QStringList{"0", "5", "9", "0", "0", "0"}));
    // The old mark 'S' is shown as '2', and a null mark or no note at all as 'N'.
    EXPECT_EQ(Coluna(j, "Contigência"), (QStringList{"N", "2", "N", "N", "N", "N"}));
    EXPECT_EQ(Coluna(j, "Email"), (QStringList{"s@f.com", "", "", "s@f.com", "s@f.com", ""}));
    // The list carries 32 columns and the grid 22, so some columns are there for the desk's own
    // use. A column added to either must be counted here.
    EXPECT_EQ(nfe::ColunasDaLista().size(), 32u);
    EXPECT_EQ(nfe::ColunasDaGrade().size(), 22);

    // the NFC-e's desk lists model 65 only
    TMontarEnvioNfeV3 c(nullptr, true);
    Periodo(c);
    EXPECT_EQ(Coluna(c, "NUMINT"), QStringList{"4"});

    // the order by a title, and again; NUMINT alone; a name that is no column of the list
    j.grdDocumentosTitleClick(QStringLiteral("NOMECAD"));
    // Bruno's 2, 3 and 11 come before Silva's 1, 7 and 9; within a name NUMINT decides, which
    // keeps the order the same from one search to the next.
    EXPECT_EQ(Coluna(j, "NUMINT"), (QStringList{"2", "3", "11", "1", "7", "9"}));
    EXPECT_TRUE(j.Info.contains(QStringLiteral("Ordem=ORDER BY [NOMECAD], NUMINT ")));
    EXPECT_TRUE(j.Info.contains(QStringLiteral("CampoOrdem=NOMECAD")));
    // The button passes no column, so an equal order means the desk remembered the last one.
    j.btnPesquisarClick();
    EXPECT_EQ(Coluna(j, "NUMINT"), (QStringList{"2", "3", "11", "1", "7", "9"}));
    j.grdDocumentosTitleClick(QStringLiteral("NUMINT"));
    // NUMINT is already the tie-breaker, so ordering by it must not name it twice.
    EXPECT_TRUE(j.Info.contains(QStringLiteral("Ordem=ORDER BY NUMINT")));
    // A column name cannot be bound as a parameter, so it has to be one of the list's columns
    // before it goes into the SQL; anything else throws.
    EXPECT_THROW(j.Pesquisar(QStringLiteral("NUMINT]; delete from DOCREC; --")), EErro);
    // All nine receivables are still there, eight from the first insert and document 9 from the
    // later one.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")).toInt(), 9);

    // the filter memo by the list's titles, its values bound as literals
    j.memFiltro->setPlainText(QString::fromUtf8("Nome: Silva & Filhos"));
    j.btnPesquisarClick();
    EXPECT_EQ(Coluna(j, "NUMINT"), (QStringList{"1", "7", "9"}));
    // The quote and what follows are part of the name looked for. No client has such a name, so
    // the list is empty and the pane says so.
    j.memFiltro->setPlainText(QString::fromUtf8("Nome: x' or 1=1 --"));
    j.btnPesquisarClick();
    EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("Nenhum documento a gerar foi encontrado"));
    EXPECT_TRUE(Coluna(j, "NUMINT").isEmpty());
}

// The filter and the order stay with the operator from one window to the next.
TEST_F(BalcaoNoBanco, OpcoesDoOperadorEntreJanelas)
{
    {
        auto *j = new TMontarEnvioNfeV3(nullptr, false);
        j->show();
        Periodo(*j);
        j->memFiltro->setPlainText(QStringLiteral("Nome: Silva\nInterno: 1:5"));
        j->grdDocumentosTitleClick(QStringLiteral("NOMECAD"));
        // The first window is closed before the second is built, so what the second shows can only
        // come from what was kept outside the window.
        j->close();
    }
    TMontarEnvioNfeV3 j(nullptr, false);
    // The line break between the two conditions must survive being stored, or they would come back
    // as one.
    EXPECT_EQ(j.memFiltro->toPlainText(), QStringLiteral("Nome: Silva\nInterno: 1:5"));
    EXPECT_TRUE(j.Info.contains(QStringLiteral("CampoOrdem=NOMECAD")));
    EXPECT_EQ(j.edtDe->date(), QDate(2026, 3, 1));
    EXPECT_EQ(j.edtAte->date(), QDate(2026, 3, 31));
}

// "Gerar" through the window: the number, the panes, the counter shown and the rule after it.
TEST_F(BalcaoNoBanco, GerarPelaJanela)
{
    TMontarEnvioNfeV3 j(nullptr, false);
    j.Chamadas.Montar = [](const nfe::PedidoDeXmlNfe &p) {
        nfe::ResultadoXmlNfe r;
        // The key carries the note's number: 25 fixed digits, the number padded to nine, so 120
        // gives 000000120, and nine more make 43. Chave adds a fixed last digit to reach 44.
        r.Chave43 = QStringLiteral("5026031234567800019555001%1").arg(p.Numero, 9, 10, QLatin1Char('0')) + QStringLiteral("100000000");
        r.Chave = r.Chave43 + u'1';
        r.Xml = QStringLiteral("<NFe><nNF>%1</nNF></NFe>\r\n").arg(p.Numero).toUtf8();
        return r;
    };
    Periodo(j);
    // The first number offered is the branch's NumeroNFE.
    EXPECT_EQ(j.edtPriNota->value(), 120);
    ASSERT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("NUMINT")).asString(), QStringLiteral("1"));
    EXPECT_FALSE(j.btnGerar->isEnabled()) << "unnumbered, not to be numbered";
    j.cbxRegistro->setChecked(true);
    // setChecked does not emit clicked, so the handler that updates the buttons is called by hand.
    j.cbxRegistroClick();
    ASSERT_TRUE(j.btnGerar->isEnabled());
    j.btnGerarClick();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    // The note takes the number that was shown, and the field moves on to 121 for the next one.
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 1")).toInt(), 120);
    EXPECT_EQ(j.edtPriNota->value(), 121);
    // The pane holds the message, a blank line and then the XML, so the lines are checked by
    // position.
    const QStringList painel = j.TextoDoResultado().split(u'\n');
    EXPECT_TRUE(painel.value(0).endsWith(QStringLiteral("-nfe.xml gerado com sucesso!"))) << painel.value(0).toStdString();
    EXPECT_EQ(painel.value(1), QString());
    EXPECT_EQ(painel.value(2), QStringLiteral("<NFe><nNF>120</nNF></NFe>"));
    EXPECT_EQ(j.edtResultadoLog->toPlainText(), j.TextoDoResultado());
    // still on the same row, now generated: it signs and sends
    EXPECT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("NUMINT")).asString(), QStringLiteral("1"));
    EXPECT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).asString(), QStringLiteral("1"));
    EXPECT_TRUE(j.btnEnviar->isEnabled());
    EXPECT_TRUE(j.btnAssinar->isEnabled());

    // the component refuses the text: the panes show it with the message, the box the message,
    // and the note stays as it was
    j.Chamadas.Preparar = [](const QString &) {
        nfe::ResultadoDaPreparacao r;
        r.Mensagem = QStringLiteral("7321 - XML fora do leiaute 4.00");
        return r;
    };
    // Only the note just generated has status '1', the others being 5 and 9, so the condition
    // picks a single row. The text is kept to compare after the refusal.
    const QVariant xml = Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE where StatusInterno = '1'"));
    j.btnGerarClick();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("7321 - XML fora do leiaute 4.00")});
    // On a refusal the order is turned round: the text comes first, then a blank line and the
    // message.
    EXPECT_EQ(j.TextoDoResultado(), QStringLiteral("<NFe><nNF>120</nNF></NFe>\n\n7321 - XML fora do leiaute 4.00"));
    EXPECT_EQ(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE where StatusInterno = '1'")), xml);
    presenter.shown.clear();

    // the authorised row is refused with the box
    j.qryPesquisa.next();
    ASSERT_EQ(j.qryPesquisa.fieldByName(QStringLiteral("StatusInterno")).asString(), QStringLiteral("5"));
    // Gerar is called directly, so the refusal is tested in the method itself and does not hang on
    // the state of the button.
    j.Gerar(false);
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("O status atual desta NFe não permite que a geração do xml seja executada")});
}

// "Usar Proxy" on a branch without a proxy port: the error, the box unticked, no proxy; with
// both, the address and port. The NFC-e's first note without a counter is 1, and no series'
// counter is asked.
TEST_F(BalcaoNoBanco, ProxyENumeroDaNFCe)
{
    TMontarEnvioNfeV3 j(nullptr, false);
    Periodo(j);
    j.cbxProxy->setChecked(true);
    j.cbxProxyClick();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Os campos Servidor e Porta do Proxy devem estar preenchidos na tabela Filial")});
    // The tick is taken back, so the box does not claim a proxy that is not in use.
    EXPECT_FALSE(j.cbxProxy->isChecked());
    EXPECT_TRUE(j.ProxyEndereco.isEmpty());
    // The branch is not loaded again by the test, so the second click must read the new columns
    // from the table.
    Executar(QString::fromUtf8("update FILIAL set ServidorProxy = 'proxy.local', PortaProxy = 3128, [UsuárioProxy] = 'ana' where FILIAL = '01'"));
    j.cbxProxy->setChecked(true);
    j.cbxProxyClick();
    EXPECT_TRUE(j.cbxProxy->isChecked());
    EXPECT_EQ(j.ProxyEndereco, QStringLiteral("proxy.local:3128"));
    EXPECT_EQ(j.ProxyUsuario, QStringLiteral("ana"));

    // The counter of series 1 is put well away from the branch's 120, so the number shown tells
    // which of them was used.
    Executar(QString::fromUtf8("insert into [NumeraçãoPorSérie] (FILIAL, [Série], [PrxNúmeroNFE]) values ('01', '1', 40)"));
    TMontarEnvioNfeV3 c(nullptr, true);
    Periodo(c);
    EXPECT_EQ(c.edtPriNota->value(), 1);
    // Zero means that no series counter was read, although one exists for this branch and series.
    EXPECT_EQ(c.balcao.ContadorDaSerie, 0);
    // the NF-e's desk shows the series' counter of the row
    j.Pesquisar({});
    // This desk had searched before the counter was inserted, so it needs the new search to see
    // it. Document 1 has series ' 1 ', which matches once trimmed, and the 40 then goes before the
    // branch's 120.
    EXPECT_EQ(j.balcao.ContadorDaSerie, 40);
    EXPECT_EQ(j.edtPriNota->value(), 40);
}

} // namespace
