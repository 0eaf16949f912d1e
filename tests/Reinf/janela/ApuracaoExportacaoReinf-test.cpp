// The window on a company made by the program, headless: without a taxpayer it asks for the
// R-1000 and keeps the events off; a saved apuração shows its statuses; the closing prepared,
// sent and queried against the stub service; the deletion refused once something was sent.
#include "Reinf/BancoReinf.h"
#include "Reinf/transmissao/ServicoFalso.h"

#include "Reinf/janela/ApuracaoExportacaoReinf.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "database/procedures/Numeracao.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest/QTest>
#include <functional>

using namespace reinf;

namespace {

// Joins the window to the stub service, so the whole way from a button through the transport to
// the stored row runs without a network.
class JanelaReinf : public BancoReinf {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        BancoReinf::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The factory belongs to the class and not to one window, and is set before any window is
        // made. It captures the fixture, so TearDown must clear it before the fixture is gone.
        TApuracaoExportacaoReinf::FabricaDeTransporte() = [this] { return std::make_unique<TransporteReinfHttps>(servico.Servico()); };
        // A batch still in process is asked for again within the same click; without a wait the
        // tests do not sleep between the two.
        TApuracaoExportacaoReinf::EsperaEntreConsultasMs() = 0;
    }
    void TearDown() override
    {
        TApuracaoExportacaoReinf::FabricaDeTransporte() = nullptr;
        // TearDown also runs after a skipped or failed SetUp, so these two shared settings are put
        // back in that case as well.
        TApuracaoExportacaoReinf::EsperaEntreConsultasMs() = 1000;
        BancoReinf::TearDown();
    }
    // "Localizar" with the number typed: the lookup opens on it and OK takes it. The lookup's
    // title, and the number it stood on, are kept.
    void Localizar(TApuracaoExportacaoReinf &j, const char *numero, ui::ModalResult resposta = ui::ModalResult::Ok)
    {
        j.edtApuracao->setText(QString::fromLatin1(numero));
        // The lookup is modal: the runner must be in place before the click, and answers in the
        // operator's stead only until this method ends.
        ui::ScopedModalRunner lookup([&](QWidget *w) {
            tituloDoLookup = w->windowTitle();
            // Read while the lookup is open, since its current row is what the test wants to know;
            // an empty list counts as 0.
            numeroNoLookup = j.qryLocalizarApuracao.isEmpty() ? 0 : j.qryLocalizarApuracao.fieldByName(QString::fromUtf8("Número")).asLargeInt();
            return int(resposta);
        });
        j.btnLocalizar->click();
    }
    ServicoFalso servico;
    QString tituloDoLookup;
    // -1 until a lookup has opened, which keeps "never opened" apart from the 0 of an empty list.
    qint64 numeroNoLookup = -1;
};

}

TEST_F(JanelaReinf, SemContribuinteAJanelaPedeOR1000)
{
    TApuracaoExportacaoReinf j(nullptr, 2);
    EXPECT_EQ(j.pgcReinf->currentWidget(), j.tbsR1000);
    // The window is never shown in this test, so isVisible would be false for all its controls;
    // isHidden tells whether the button itself was hidden.
    EXPECT_TRUE(j.btnExcluirDadosReceita->isHidden()) << "only the operator's change of tab shows it";
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QStringLiteral("R-1000")));
    EXPECT_EQ(j.lblStatusR1000->text(), QString::fromUtf8("Não gerado"));
    // There is one result box for the tabs: it is moved to the tab in view, text and all, as the
    // next change of tab shows.
    EXPECT_TRUE(j.tbsR1000->isAncestorOf(j.edtResultado)) << "the box on the tab in view";
    j.pgcReinf->setCurrentWidget(j.tbsMovimento);
    EXPECT_TRUE(j.tbsMovimento->isAncestorOf(j.edtResultado));
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QStringLiteral("R-1000"))) << "it moves with what it shows";
    // The apuração itself loads; it is the missing Reinf_R1000 row that keeps its events off.
    Localizar(j, "1");
    EXPECT_FALSE(j.pgcRetencoes->isEnabled()) << "no events without the taxpayer";
    j.btnSalvarApuracao->click();
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QStringLiteral("R-1000"))) << "the save says why it posts nothing";
}

TEST_F(JanelaReinf, OFechamentoPreparadoEnviadoEConsultado)
{
    // A taxpayer row with status 4 is what the window takes as a valid R-1000. It is stored before
    // the window is made, because the label is checked right after opening, with no refresh in
    // between. Most of the tests below start the same way.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    // Both movements are stored as successes, so the closing has nothing to ask and no answer
    // needs to be prepared. Series status 1 leaves the period open.
    ModuloDados->Empresa.execute(QString::fromUtf8("update [Reinf_Apurações] set R2010_status = '4', R2020_status = '4', Status = '1' where Interno = 1"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    EXPECT_EQ(j.lblStatusR1000->text(), QString::fromUtf8("Válido a partir de 01/2019"));
    Localizar(j, "1");
    ASSERT_TRUE(j.pgcRetencoes->isEnabled());
    EXPECT_EQ(j.lblStatusR2010->text(), QString::fromUtf8("Enviado - retorno com sucesso"));
    EXPECT_EQ(j.lblStatusR2099->text(), QString::fromUtf8("Período aberto"));
    EXPECT_EQ(j.lblStatusR4020->text(), QString::fromUtf8("Não enviado"));
    EXPECT_TRUE(j.btnR2099->isEnabled());
    EXPECT_FALSE(j.btnR2098->isEnabled());

    // This button only prepares the event and names it on the send button; the sending and the
    // query are separate clicks.
    j.btnR2099->click();
    EXPECT_EQ(j.EventoPreparado, QStringLiteral("R2099"));
    EXPECT_EQ(j.btnEnviarR2000->text(), QStringLiteral("Enviar R-2099 - Fechamento"));
    servico.Envios({LoteAceito("J-1")});
    // The replies are kept under the batch number and given in order. The first says the batch is
    // still in process, so a single click on the query must ask twice to reach the result.
    servico.Consultas("J-1", {EmProcessamento(), Processado(EventoAceito("ev-j1", "j.1", "R-2099"))});
    j.btnEnviarR2000->click();
    EXPECT_EQ(j.lblStatusR2099->text(), QString::fromUtf8("Enviado - aguardando retorno"));
    // Off once the batch has gone, so the same closing cannot be posted a second time.
    EXPECT_FALSE(j.btnEnviarR2000->isEnabled());
    j.btnConsultarR2000->click();
    EXPECT_EQ(j.lblStatusR2099->text(), QString::fromUtf8("Enviado - retorno com sucesso")) << j.edtResultado->toPlainText().toStdString();
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QStringLiteral(" Recibo: base-j.1")));
    EXPECT_FALSE(j.btnR2099->isEnabled());
    EXPECT_TRUE(j.btnR2098->isEnabled()) << "the period is closed";

    // No answer is prepared here: the refusal comes as text in the box, and the row is still there
    // afterwards.
    j.btnExcluir->click();
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QString::fromUtf8("não pode ser excluído porque possui registros R-2000")));
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações] where Interno = 1")), QStringLiteral("1"));
}

TEST_F(JanelaReinf, ANovaApuracaoDoMes)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    // The head office is chosen by its code through the combo's data, so the test does not depend
    // on the order of the list.
    j.cbxMatrizMovimento->setCurrentIndex(j.cbxMatrizMovimento->findData(QStringLiteral("01")));
    j.edtPerApur->setText(QStringLiteral("03/2026"));
    j.btnSalvarApuracao->click();
    // The refusal replaces the whole text of the box, and the month stays editable: changing it to
    // May is enough for the next save.
    EXPECT_EQ(j.edtResultado->toPlainText(), QString::fromUtf8("A matriz 01 já tem a apuração 1 do período 03/2026"));
    j.edtPerApur->setText(QStringLiteral("05/2026"));
    j.btnSalvarApuracao->click();
    EXPECT_EQ(j.edtResultado->toPlainText(), QString::fromUtf8("Apuração gerada com sucesso"));
    ASSERT_GT(j.Interno, 0);
    EXPECT_TRUE(j.pgcRetencoes->isEnabled());
    EXPECT_FALSE(j.btnSalvarApuracao->isEnabled());
    // The deletion asks first; this is the answer it will find.
    presenter.answers = {ui::ModalResult::Yes};
    j.btnExcluir->click();
    EXPECT_EQ(j.Interno, 0);
    // The two apurações of the base fixture are left, so only the new one went.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações]")), QStringLiteral("2"));
}

TEST_F(JanelaReinf, OContribuinteIncluidoEDepoisRemovidoDaProducaoRestrita)
{
    TApuracaoExportacaoReinf j(nullptr, 2);
    j.cbxMatrizR1000->setCurrentIndex(j.cbxMatrizR1000->findData(QStringLiteral("01")));
    // With nothing prepared and no batch known, the query says so and stops.
    j.btnConsultarR1000->click();
    EXPECT_EQ(j.edtResultado->toPlainText(), QString::fromUtf8("Não há lote a ser consultado"));
    j.btnGerarR1000->click();
    ASSERT_EQ(j.EventoPreparado, QStringLiteral("R1000"));
    EXPECT_TRUE(j.ListaTx2.contains(QStringLiteral("INCLUIRR1000")));
    servico.Envios({LoteAceito("C-1")});
    servico.Consultas("C-1", {EmProcessamento(), Processado(EventoAceito("ev-c1", "c.1", "R-1000"))});
    j.btnEnviarR1000->click();
    EXPECT_FALSE(j.btnEnviarR1000->isEnabled());
    // The batch number of the R-1000 is not written to the apuração, whose column serves the
    // batches of its own events.
    EXPECT_EQ(Coluna("IdUltimoEnvio"), QString()) << "the taxpayer's batch is no apuração's";
    j.btnConsultarR1000->click();
    EXPECT_TRUE(j.R1000Gerado) << j.edtResultado->toPlainText().toStdString();
    EXPECT_EQ(j.lblStatusR1000->text(), QString::fromUtf8("Válido a partir de 01/2019"));
    // With the taxpayer accepted, the same button goes from including to altering.
    EXPECT_EQ(j.btnGerarR1000->text(), QString::fromUtf8("Alterar informações do contribuinte (R-1000)"));
    EXPECT_EQ(Valor(QStringLiteral("select nrRecibo from Reinf_R1000")), QStringLiteral("c.1"));

    // The removal button is decided when the tab changes, so the test leaves the tab and comes
    // back to it.
    j.pgcReinf->setCurrentWidget(j.tbsMovimento);
    j.pgcReinf->setCurrentWidget(j.tbsR1000);
    ASSERT_FALSE(j.btnExcluirDadosReceita->isHidden()) << "restricted production";
    j.btnExcluirDadosReceita->click();
    ASSERT_EQ(j.EventoPreparado, QStringLiteral("exclusaoR1000"));
    EXPECT_FALSE(j.btnGerarR1000->isEnabled());
    servico.Envios({LoteAceito("C-2")});
    // The reply names R-1000 here just as it did for the inclusion. That this was a removal has to
    // come from the event prepared in the window.
    servico.Consultas("C-2", {EmProcessamento(), Processado(EventoAceito("ev-c2", "c.2", "R-1000"))});
    j.btnEnviarR1000->click();
    j.btnConsultarR1000->click();
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QStringLiteral("Registros excluidos"))) << j.edtResultado->toPlainText().toStdString();
    EXPECT_FALSE(j.R1000Gerado);
    // The accepted removal empties the local tables too: both apurações go along with the
    // taxpayer's row.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações]")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Reinf_R1000")), QStringLiteral("0"));
    EXPECT_TRUE(j.btnGerarR1000->isEnabled());
}

TEST_F(JanelaReinf, AserieQuatroMilFechadaEReaberta)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    Localizar(j, "1");
    ASSERT_TRUE(j.btnR4099Fecha->isEnabled());
    EXPECT_FALSE(j.btnR4099Reabre->isEnabled());
    EXPECT_TRUE(j.btnR4020->isEnabled());
    // No R-4020 was sent for this period, so the closing asks before it is prepared. The two
    // answers show both ways out.
    presenter.answers = {ui::ModalResult::No};
    j.btnR4099Fecha->click();
    EXPECT_TRUE(j.EventoPreparado.isEmpty()) << "No keeps the period as it was";
    presenter.answers = {ui::ModalResult::Yes};
    j.btnR4099Fecha->click();
    ASSERT_EQ(j.EventoPreparado, QStringLiteral("R4099Fecha"));
    servico.Envios({LoteAceito("F-1")});
    servico.Consultas("F-1", {EmProcessamento(), Processado(EventoAceito("ev-f1", "f.1", "R-4099"))});
    j.btnEnviarR4000->click();
    j.btnConsultarR4000->click();
    EXPECT_EQ(Coluna("R4099Fecha_status"), QStringLiteral("4")) << j.edtResultado->toPlainText().toStdString();
    // The closing keeps the receipt with the "base-" prefix, while the reopening further down
    // stores the plain one, f.2. The receipt kept therefore depends on the event.
    EXPECT_EQ(Coluna("R4099Fecha_nrRecibo"), QStringLiteral("base-f.1"));
    // The 4000 series has a status column of its own, apart from the Status used by the 2000
    // series.
    EXPECT_EQ(Coluna("Status_R4000"), QStringLiteral("2"));
    EXPECT_EQ(j.lblStatusR4099->text(), QString::fromUtf8("Enviado - retorno com sucesso"));
    ASSERT_TRUE(j.btnR4099Reabre->isEnabled());
    // The reopening is prepared straight away, with no new answer given to it.
    j.btnR4099Reabre->click();
    servico.Envios({LoteAceito("F-2")});
    servico.Consultas("F-2", {EmProcessamento(), Processado(EventoAceito("ev-f2", "f.2", "R-4099"))});
    j.btnEnviarR4000->click();
    j.btnConsultarR4000->click();
    EXPECT_EQ(Coluna("R4099Reabre_nrRecibo"), QStringLiteral("f.2"));
    EXPECT_EQ(Coluna("Status_R4000"), QStringLiteral("0"));
    EXPECT_EQ(j.lblStatusR4099->text(), QString::fromUtf8("Período aberto")) << "reopened: not a stale success";
    EXPECT_TRUE(j.btnR4099Fecha->isEnabled());
}

TEST_F(JanelaReinf, OsServicosTomadosPeloBotao)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    Localizar(j, "1");
    // One batch for each of the two providers of March, S-1 accepted and S-2 refused. Unlike the
    // closing, this button sends and queries by itself.
    servico.Envios({LoteAceito("S-1"), LoteAceito("S-2")});
    servico.Consultas("S-1", {EmProcessamento(), Processado(EventoAceito("ev-s1", "s.1"))});
    servico.Consultas("S-2", {EmProcessamento(), Processado(EventoRecusado("ev-s2"))});
    ASSERT_TRUE(j.btnR2010->isEnabled());
    j.btnR2010->click();
    const QString caixa = j.edtResultado->toPlainText();
    EXPECT_TRUE(caixa.contains(QStringLiteral("Enviando dados do prestador CNPJ: 11111111000191"))) << caixa.toStdString();
    EXPECT_TRUE(caixa.endsWith(QStringLiteral("Ocorreram erros nos envios dos Registros"))) << caixa.toStdString();
    // One refusal among the batches is enough: the period's status becomes the error although the
    // first provider was accepted.
    EXPECT_EQ(j.lblStatusR2010->text(), QString::fromUtf8("Enviado - retorno com erro"));
    EXPECT_EQ(j.EventoPreparado, QStringLiteral("R2010"));
    // The event's name stays as the prepared one, but the run has already sent and queried it, so
    // neither button has anything left to do.
    EXPECT_FALSE(j.btnEnviarR2000->isEnabled());
    EXPECT_FALSE(j.btnConsultarR2000->isEnabled());
}

TEST_F(JanelaReinf, OLookupAbrePeloNumeroOuPelaMatrizEMes)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    Localizar(j, "1");
    EXPECT_EQ(numeroNoLookup, 1);
    EXPECT_TRUE(tituloDoLookup.endsWith(QStringLiteral("Localizar registro"))) << tituloDoLookup.toStdString();
    EXPECT_EQ(j.Interno, 1);
    EXPECT_EQ(j.edtPerApur->text(), QStringLiteral("03/2026"));

    // no number: the head office and month of the header
    j.btnNovoClick();
    // The window was emptied first, so the head office and month set here are all the lookup has
    // to go by: 01 and February lead to apuração 2.
    j.cbxMatrizMovimento->setCurrentIndex(j.cbxMatrizMovimento->findData(QStringLiteral("01")));
    j.edtPerApur->setText(QStringLiteral("02/2026"));
    Localizar(j, "");
    EXPECT_EQ(numeroNoLookup, 2);
    EXPECT_EQ(j.Interno, 2);

    // nothing typed that matches: the first by period, February's; cancelled, the window stays
    j.btnNovoClick();
    // 99 matches nothing and the header is empty, so the lookup falls back to its first row.
    // Cancelling must not load that row.
    Localizar(j, "99", ui::ModalResult::Cancel);
    EXPECT_EQ(numeroNoLookup, 2) << "ordered by period";
    EXPECT_EQ(j.Interno, 0);
    EXPECT_FALSE(j.pgcRetencoes->isEnabled());

    // Enter in "Número" loads the apuração as the key does
    j.edtApuracao->setText(QStringLiteral("1"));
    // Setting the text alone loads nothing; the signal is what Enter would send.
    emit j.edtApuracao->returnPressed();
    EXPECT_EQ(j.Interno, 1);
}

TEST_F(JanelaReinf, AConsultaDoFechamentoSoListaAResposta)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    EXPECT_TRUE(j.btnConsultarFechamentoR2000->isHidden());
    EXPECT_TRUE(j.btnConsultarFechamentoR4000->isHidden());
    // what a customisation of the window does: shown, they stay shown through the refreshes
    j.btnConsultarFechamentoR2000->setVisible(true);
    j.btnConsultarFechamentoR4000->setVisible(true);
    Localizar(j, "1");
    EXPECT_FALSE(j.btnConsultarFechamentoR2000->isHidden());
    EXPECT_FALSE(j.btnConsultarFechamentoR4000->isHidden());

    // One batch with an accepted and a refused event, so the list must show a receipt for the
    // first and the error's code and description for the second.
    const QByteArray resposta = "{\"message\":\"Consulta realizada\",\"data\":{\"status_envio\":{\"codigo\":50,\"mensagem\":\"Lote recebido\"},"
                                "\"status_consulta\":{\"codigo\":2,\"mensagem\":\"Processado\"},\"eventos\":["
                                + EventoAceito("ev-z", "z.1", "R-2099") + "," + EventoRecusado("ev-y") + "]}}";
    struct Caso {
        const char *Fechamento;
        QPushButton *Botao;
        const char *Status, *Recibo;
        QString Caixa;
    };
    const QString consultando = QStringLiteral("Consultando fechamento do período ...");
    const QString lista = QString::fromUtf8("Mensagem: Consulta realizada\n Status do evento: Sucesso\n Recibo: base-z.1\n Status do evento: Erro\n"
                                         "  Código de erro do evento: MS0030\n  Descrição do erro do evento: A estrutura do arquivo não obedece ao leiaute");
    // A closing that is not at status 4 is refused below the text already in the box. At status 4
    // the old text goes; without a receipt only the opening line remains, and with one the reply's
    // list takes its place.
    const Caso casos[] = {
        {"R2099", j.btnConsultarFechamentoR2000, "2", "rec-2099", QString::fromUtf8("antes\nEste período não está fechado")},
        {"R2099", j.btnConsultarFechamentoR2000, "4", "", consultando},
        {"R2099", j.btnConsultarFechamentoR2000, "4", "rec-2099", lista},
        {"R4099Fecha", j.btnConsultarFechamentoR4000, "3", "rec-4099", QString::fromUtf8("antes\nEste período não está fechado")},
        {"R4099Fecha", j.btnConsultarFechamentoR4000, "4", "rec-4099", lista},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.Fechamento) + " " + c.Status + " " + c.Recibo);
        // The row is changed behind the window's back, so it is loaded again before the click.
        // 'guardada' is a marker: if the query stored its reply, the message would no longer read
        // so.
        ModuloDados->Empresa.execute(QString::fromUtf8("update [Reinf_Apurações] set %1_status = '%2', %1_nrRecibo = '%3', %1_mensagem = 'guardada' "
                                                       "where Interno = 1")
                                         .arg(QLatin1String(c.Fechamento), QLatin1String(c.Status), QLatin1String(c.Recibo)));
        servico.Consultas(c.Recibo, {EmProcessamento(), resposta});
        Localizar(j, "1");
        j.edtResultado->setPlainText(QStringLiteral("antes"));
        c.Botao->click();
        EXPECT_EQ(j.edtResultado->toPlainText(), c.Caixa);
        EXPECT_EQ(Coluna((std::string(c.Fechamento) + "_status").c_str()), QLatin1String(c.Status)) << "nothing stored";
        EXPECT_EQ(Coluna((std::string(c.Fechamento) + "_mensagem").c_str()), QStringLiteral("guardada"));
    }
    // Two cases carry this receipt, but the first stops at its status. The two requests are
    // therefore both from the third case.
    EXPECT_EQ(servico.Pedidos("/eventos/rec-2099").size(), 2) << "asked by the receipt, again while in process";
}

TEST_F(JanelaReinf, ImprimirMostraACaixaSobOTitulo)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    // The loaded apuração puts its period into the title; a new one, with no period, leaves the
    // bare name.
    for (const auto &[numero, titulo] : {std::pair{"1", "REINF - Período de apuração: 03/2026"}, std::pair{"", "REINF"}}) {
        if (*numero)
            Localizar(j, numero);
        else
            j.btnNovoClick();
        j.edtResultado->setPlainText(QString::fromUtf8("Enviando o evento...\n Id de lote: L-1\n[não é expressão]"));
        // The returned preview belongs to the caller, and the pointer frees it at the end of each
        // round.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.ImprimirResultado());
        ASSERT_TRUE(tela);
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memTitulo")), QStringList{QString::fromUtf8(titulo)});
        // Each line of the box becomes a text of its own, with the leading space of the second
        // kept.
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memTexto")),
                  (QStringList{QStringLiteral("Enviando o evento..."), QStringLiteral(" Id de lote: L-1"), QString::fromUtf8("[não é expressão]")}))
            << "the box's text as it stands, brackets too";
    }
}

TEST_F(JanelaReinf, FecharGravaAApuracaoAlteradaSemPerguntar)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    Localizar(j, "2");
    j.edtPerApur->setText(QStringLiteral("04/2026"));
    // The expected answer changes at each of the three calls, from false to true, back to false
    // and to true again, so a call that left the variable alone would be noticed.
    bool podeFechar = false;
    j.FormCloseQuery(podeFechar);
    EXPECT_TRUE(podeFechar);
    // A range of one day, so the count also proves that April was stored as its first day.
    const QString abril = QString::fromUtf8("select count(*) from [Reinf_Apurações] where Interno = 2 and perApur >= '2026-04-01' and perApur < '2026-04-02'");
    EXPECT_EQ(Valor(abril), QStringLiteral("1"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << "nothing asked";

    // a month another apuração holds: the window stays, saying why
    Localizar(j, "2");
    j.edtPerApur->setText(QStringLiteral("03/2026"));
    j.FormCloseQuery(podeFechar);
    EXPECT_FALSE(podeFechar);
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QString::fromUtf8("já tem a apuração 1"))) << j.edtResultado->toPlainText().toStdString();
    EXPECT_EQ(Valor(abril), QStringLiteral("1"));
    // a new apuração never saved is let go
    j.btnNovoClick();
    // Never saved means nothing to lose, so closing neither writes nor refuses, and the refused
    // edit before it no longer stands in the way.
    j.FormCloseQuery(podeFechar);
    EXPECT_TRUE(podeFechar);
}

TEST_F(JanelaReinf, AExclusaoDaReceitaSoNaProducaoRestritaDaApuracaoMostrada)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    // apuração 2 without its environment, of branch 04 (production); the taxpayer tab on 01 (restricted)
    ModuloDados->Empresa.execute(QString::fromUtf8("update [Reinf_Apurações] set FILIAL = '04', tpAmb = null where Interno = 2"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    j.cbxMatrizR1000->setCurrentIndex(j.cbxMatrizR1000->findData(QStringLiteral("01")));
    // The apuração shown goes first: 2 is production through branch 04 and hides the button,
    // although the taxpayer tab is on 01. Apuração 1 is restricted and shows it. With none shown,
    // the head office chosen on the tab decides.
    for (const auto &[numero, mostra] : {std::pair{"2", false}, std::pair{"1", true}, std::pair{"", true}}) {
        if (*numero)
            Localizar(j, numero);
        else
            j.btnNovoClick();
        j.pgcReinf->setCurrentWidget(j.tbsMovimento);
        j.pgcReinf->setCurrentWidget(j.tbsR1000);
        EXPECT_EQ(!j.btnExcluirDadosReceita->isHidden(), mostra) << "apuração '" << numero << "'";
    }
}

TEST_F(JanelaReinf, UmLoteEnviadoAntesDeAbrirAJanelaEConsultado)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    // Stands for a batch sent in an earlier session: the row has its number and its event, and
    // status 2 says the reply is still awaited.
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "update [Reinf_Apurações] set R4099Fecha_status = '2', IdUltimoEnvio = 'F-9', EventoDoUltimoEnvio = 'R4099Fecha' where Interno = 1"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    Localizar(j, "1");
    ASSERT_TRUE(j.btnConsultarR4000->isEnabled()) << "nothing prepared in this window, the batch is on the apuração";
    EXPECT_TRUE(j.btnConsultarR2000->isEnabled());
    // Kept under the stored number, so the query only gets this reply if it takes F-9 from the
    // row.
    servico.Consultas("F-9", {EmProcessamento(), Processado(EventoAceito("ev-f9", "f.9", "R-4099"))});
    j.btnConsultarR4000->click();
    // The result reaches the closing's column although this window prepared no event; the event's
    // name came with the batch.
    EXPECT_EQ(Coluna("R4099Fecha_status"), QStringLiteral("4")) << j.edtResultado->toPlainText().toStdString();
}

TEST_F(JanelaReinf, UmMesSemMovimentoDeixaOPreparadoComoEstava)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    Localizar(j, "2");
    // each series: its closing prepared, then its run over a month without documents
    struct Caso {
        QPushButton *fechar, *executar, *enviar, *consultar;
        const char *preparado, *mensagem;
    };
    // Apuração 2 is February, which has no documents. Both runs of the 2000 series are tried
    // against the same prepared R-2099, and the 4000 series against its own closing.
    for (const Caso &c : {Caso{j.btnR2099, j.btnR2010, j.btnEnviarR2000, j.btnConsultarR2000, "R2099", "serviços tomados"},
                          Caso{j.btnR2099, j.btnR2020, j.btnEnviarR2000, j.btnConsultarR2000, "R2099", "serviços prestados"},
                          Caso{j.btnR4099Fecha, j.btnR4020, j.btnEnviarR4000, j.btnConsultarR4000, "R4099Fecha", "pagamentos/créditos"}}) {
        // Nothing was sent for this month, so each closing asks first. The answer is given anew in
        // each round.
        presenter.answers = {ui::ModalResult::Yes};
        c.fechar->click();
        ASSERT_EQ(j.EventoPreparado, QString::fromLatin1(c.preparado)) << j.edtResultado->toPlainText().toStdString();
        ASSERT_TRUE(c.executar->isEnabled());
        c.executar->click();
        EXPECT_TRUE(j.edtResultado->toPlainText().startsWith(QString::fromUtf8("Este período não possui movimentação")))
            << j.edtResultado->toPlainText().toStdString();
        EXPECT_TRUE(j.edtResultado->toPlainText().contains(QString::fromUtf8(c.mensagem)));
        // The run finds nothing to send and must not put its own event in the place of the
        // prepared closing, which can still be sent.
        EXPECT_EQ(j.EventoPreparado, QString::fromLatin1(c.preparado)) << c.mensagem;
        EXPECT_TRUE(c.enviar->isEnabled()) << c.mensagem;
        EXPECT_TRUE(c.consultar->isEnabled()) << c.mensagem;
    }
    // Not one request reached the service: the closings were only prepared, and the runs stopped
    // before sending.
    EXPECT_EQ(servico.Pedidos("/eventos").size(), 0);
}

TEST_F(JanelaReinf, OContribuinteConsultadoNoAmbienteDaApuracaoMostrada)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("update [Reinf_Apurações] set tpAmb = '1' where Interno = 1"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    j.cbxMatrizR1000->setCurrentIndex(j.cbxMatrizR1000->findData(QStringLiteral("01")));
    // The query carries the environment of the apuração shown. With none shown the parameter has
    // nothing after the equals sign, which the end of the target proves.
    for (const auto &[numero, ambiente] : {std::pair{"1", "ambiente=1"}, std::pair{"", "ambiente="}}) {
        if (*numero)
            Localizar(j, numero);
        else
            j.btnNovoClick();
        j.btnGerarR1000->click();
        // A batch name of its own for each round, A-1 and A-0, so the requests of one are not
        // counted with the other's.
        const QByteArray lote = QByteArray("A-") + (*numero ? numero : "0");
        servico.Envios({LoteAceito(lote.constData())});
        servico.Consultas(lote, {EmProcessamento(), Processado(EventoAceito("ev-a", "a.1", "R-1000"))});
        j.btnEnviarR1000->click();
        j.btnConsultarR1000->click();
        const auto consultas = servico.Pedidos("/eventos/" + lote);
        ASSERT_EQ(consultas.size(), 2) << j.edtResultado->toPlainText().toStdString();
        for (const auto &c : consultas)
            EXPECT_TRUE(c.target.endsWith(ambiente)) << c.target.toStdString();
        // Undoes the inclusion by hand, both the row and the window's flag, so the second round
        // again starts without a taxpayer and prepares an inclusion.
        ModuloDados->Empresa.execute(QStringLiteral("delete from Reinf_R1000"));
        j.R1000Gerado = false;
    }
}

TEST_F(JanelaReinf, AMatrizPeloCodigoOuPelaLista)
{
    TApuracaoExportacaoReinf j(nullptr, 2);
    // The same rules hold for both pairs of code box and list, the one of the apuração and the one
    // of the taxpayer.
    for (const auto &[codigo, combo] : {std::pair{j.edtMatrizMovimento, j.cbxMatrizMovimento}, std::pair{j.edtMatrizR1000, j.cbxMatrizR1000}}) {
        const std::string nome = codigo->objectName().toStdString();
        EXPECT_EQ(codigo->text(), combo->currentData().toString()) << nome << ": at opening";
        codigo->clear();
        QTest::keyClicks(codigo, QStringLiteral("0"));
        EXPECT_EQ(combo->currentIndex(), -1) << nome << ": a part of a code chooses nothing";
        EXPECT_EQ(codigo->text(), QStringLiteral("0")) << nome << ": and keeps what is typed";
        // The second key completes "04", and the list follows while the code is typed, without
        // Enter.
        QTest::keyClicks(codigo, QStringLiteral("4"));
        EXPECT_EQ(combo->currentData().toString(), QStringLiteral("04")) << nome;
        combo->setCurrentIndex(combo->findData(QStringLiteral("01")));
        EXPECT_EQ(codigo->text(), QStringLiteral("01")) << nome << ": the branch chosen shows its code";
        codigo->clear();
        QTest::keyClicks(codigo, QStringLiteral("99"));
        // Enter on an unknown code neither clears the box nor brings back the branch chosen before
        // it.
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(codigo->text(), QStringLiteral("99")) << nome << ": a code no branch has stays as typed";
        EXPECT_EQ(combo->currentIndex(), -1) << nome << ": and chooses none";
    }
}

TEST_F(JanelaReinf, OMesDigitadoOuEscolhidoNoCalendario)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    // Shown because the test moves the focus and types into the box as an operator would.
    j.show();
    j.cbxMatrizMovimento->setCurrentIndex(j.cbxMatrizMovimento->findData(QStringLiteral("01")));
    // any day picked in the calendar is its month
    j.edtPerApur->AbrirCalendario();
    // Looked up by name after the calendar is opened, and asserted because the next line uses it.
    auto *calendario = j.edtPerApur->findChild<QCalendarWidget *>(QStringLiteral("Calendario"));
    ASSERT_NE(calendario, nullptr);
    emit calendario->clicked(QDate(2026, 7, 19));
    EXPECT_EQ(j.edtPerApur->text(), QStringLiteral("07/2026"));
    // the digits typed, as the operator types them
    j.edtPerApur->setFocus();
    j.edtPerApur->selectAll();
    // Only the digits are typed; the text read at the end has the slash in its place.
    QTest::keyClicks(j.edtPerApur, QStringLiteral("062026"));
    j.btnSalvarApuracao->click();
    EXPECT_EQ(j.edtResultado->toPlainText(), QString::fromUtf8("Apuração gerada com sucesso"));
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações] where perApur = '2026-06-01 00:00:00'")), QStringLiteral("1"));
    EXPECT_EQ(j.edtPerApur->text(), QStringLiteral("06/2026"));
}

// "Número" is the apuração's key: at opening a new row under "<Auto>"; a saved number typed and
// entered loads it; a digit typed over it starts a new apuração, saved under the number typed;
// an empty key takes the sequence's.
TEST_F(JanelaReinf, ONumeroEAChaveDaApuracao)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    j.show();
    EXPECT_EQ(j.edtApuracao->text(), QStringLiteral("<Auto>"));
    EXPECT_EQ(j.qryApuracao.state(), db::DatasetState::Insert);
    // Selecting all first makes the typed number replace what is there, "<Auto>" included, and
    // Enter then looks the key up.
    const auto digitar = [&j](const char *numero) {
        j.edtApuracao->setFocus();
        j.edtApuracao->selectAll();
        QTest::keyClicks(j.edtApuracao, QString::fromLatin1(numero));
        QTest::keyClick(j.edtApuracao, Qt::Key_Return);
    };
    digitar("1");
    EXPECT_EQ(j.Interno, 1);
    EXPECT_EQ(j.qryApuracao.state(), db::DatasetState::Browse);
    EXPECT_EQ(j.qryApuracao.fieldByName(QStringLiteral("Interno")).asInteger(), 1);
    EXPECT_EQ(j.edtPerApur->text(), QStringLiteral("03/2026"));
    EXPECT_TRUE(j.pgcRetencoes->isEnabled());

    j.edtApuracao->setFocus();
    j.edtApuracao->selectAll();
    // A single key without Enter. The apuração must be given up at once, or its events would stay
    // open under a number that is no longer its own.
    QTest::keyClicks(j.edtApuracao, QStringLiteral("5"));
    EXPECT_EQ(j.Interno, 0) << "the first key typed gives the apuração shown up";
    EXPECT_FALSE(j.pgcRetencoes->isEnabled());
    // Typed after the 5 without selecting again, so the box reads 57.
    QTest::keyClicks(j.edtApuracao, QStringLiteral("7"));
    QTest::keyClick(j.edtApuracao, Qt::Key_Return);
    EXPECT_EQ(j.qryApuracao.state(), db::DatasetState::Insert) << "no apuração 57: a new one";
    EXPECT_EQ(j.edtApuracao->text(), QStringLiteral("57"));
    j.cbxMatrizMovimento->setCurrentIndex(j.cbxMatrizMovimento->findData(QStringLiteral("01")));
    j.edtPerApur->setText(QStringLiteral("07/2026"));
    j.btnSalvarApuracao->click();
    EXPECT_EQ(j.edtResultado->toPlainText(), QString::fromUtf8("Apuração gerada com sucesso"));
    // The number typed is the one saved, not one drawn from the sequence.
    EXPECT_EQ(j.Interno, 57);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações] where Interno = 57 and perApur = '2026-07-01 00:00:00'")),
              QStringLiteral("1"));
    EXPECT_EQ(j.qryApuracao.fieldByName(QStringLiteral("Interno")).asInteger(), 57) << "loaded again through the key";

    j.btnNovo->click();
    EXPECT_EQ(j.edtApuracao->text(), QStringLiteral("<Auto>"));
    j.cbxMatrizMovimento->setCurrentIndex(j.cbxMatrizMovimento->findData(QStringLiteral("01")));
    j.edtPerApur->setText(QStringLiteral("08/2026"));
    // Saved under "<Auto>", so the number is drawn at this point and then shown in the box; it
    // must differ from the 57 now in use.
    j.btnSalvarApuracao->click();
    EXPECT_GT(j.Interno, 0);
    EXPECT_NE(j.Interno, 57);
    EXPECT_EQ(j.edtApuracao->text(), QString::number(j.Interno));
}

// The period box and the head office write the key's row: a saved apuração edited turns the
// save on and the events off; what was typed in a new apuração stays when its number is typed
// after it, and a saved one given up for another key leaves nothing behind.
TEST_F(JanelaReinf, OPeriodoEAMatrizNaLinhaDaApuracao)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    j.show();
    // With entrar false the keys are typed and no Enter follows, so the row has to take the value
    // from the typing alone.
    const auto digitar = [](QLineEdit *e, const char *texto, bool entrar = true) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(texto));
        if (entrar)
            QTest::keyClick(e, Qt::Key_Return);
    };
    // Asks the dataset for the field at each call, so a check made after a reload sees the row
    // that is current then.
    const auto linha = [&j](const char *campo) { return j.qryApuracao.fieldByName(QString::fromLatin1(campo)); };

    // the head office and the month first, the number after them
    digitar(j.edtMatrizMovimento, "02", false);
    EXPECT_EQ(linha("FILIAL").asString(), QStringLiteral("02")) << "the code chooses the row's head office";
    digitar(j.edtPerApur, "052026", false);
    // Entering a free number starts a fresh row; what was typed in the new apuración before it has
    // to be carried over to that row.
    digitar(j.edtApuracao, "60");
    ASSERT_EQ(j.qryApuracao.state(), db::DatasetState::Insert);
    EXPECT_EQ(j.edtApuracao->text(), QStringLiteral("60"));
    EXPECT_EQ(linha("FILIAL").asString(), QStringLiteral("02")) << "kept over the fresh row";
    EXPECT_EQ(linha("perApur").asDateTime().date(), QDate(2026, 5, 1));
    EXPECT_EQ(j.edtPerApur->text(), QStringLiteral("05/2026"));
    EXPECT_EQ(j.cbxMatrizMovimento->currentData().toString(), QStringLiteral("02"));
    j.btnSalvarApuracao->click();
    EXPECT_EQ(j.edtResultado->toPlainText(), QString::fromUtf8("Apuração gerada com sucesso"));
    EXPECT_EQ(Valor(QString::fromUtf8("select FILIAL from [Reinf_Apurações] where Interno = 60 and perApur = '2026-05-01 00:00:00'")), QStringLiteral("02"));
    EXPECT_EQ(j.qryApuracao.state(), db::DatasetState::Browse);
    EXPECT_FALSE(j.btnSalvarApuracao->isEnabled());

    // a saved apuração edited in either box is an edited row until it is saved
    struct Caso {
        const char *nome;
        std::function<void()> editar;
    };
    // The two boxes are edited by different means, keys in one and a choice in the other, and must
    // lead to the same state.
    for (const Caso &c : {Caso{"period", [&] { digitar(j.edtPerApur, "042026", false); }},
                          Caso{"head office", [&] { j.cbxMatrizMovimento->setCurrentIndex(j.cbxMatrizMovimento->findData(QStringLiteral("03"))); }}}) {
        digitar(j.edtApuracao, "1");
        ASSERT_EQ(j.Interno, 1) << c.nome;
        ASSERT_TRUE(j.pgcRetencoes->isEnabled()) << c.nome;
        c.editar();
        // Editing puts the row in Edit and shuts the events, so none can be sent for a month or
        // head office that is not stored yet.
        EXPECT_EQ(j.qryApuracao.state(), db::DatasetState::Edit) << c.nome;
        EXPECT_TRUE(j.btnSalvarApuracao->isEnabled()) << c.nome;
        EXPECT_FALSE(j.pgcRetencoes->isEnabled()) << c.nome;
        // another key gives the edit up: apuração 2 as it is stored
        digitar(j.edtApuracao, "2");
        EXPECT_EQ(j.Interno, 2) << c.nome;
        EXPECT_EQ(j.edtPerApur->text(), QStringLiteral("02/2026")) << c.nome;
        EXPECT_EQ(j.cbxMatrizMovimento->currentData().toString(), QStringLiteral("01")) << c.nome;
        EXPECT_EQ(j.edtMatrizMovimento->text(), QStringLiteral("01")) << c.nome;
        EXPECT_TRUE(j.pgcRetencoes->isEnabled()) << c.nome;
    }
    // Neither of the two edits given up reached the database.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações] where Interno = 1 and FILIAL = '01' and perApur = '2026-03-01 00:00:00'")),
              QStringLiteral("1"));

    // a number typed over a saved apuração takes nothing of it into the new one
    digitar(j.edtApuracao, "61");
    EXPECT_EQ(j.qryApuracao.state(), db::DatasetState::Insert);
    EXPECT_TRUE(linha("FILIAL").isNull());
    EXPECT_TRUE(linha("perApur").isNull());
    // A blank period may read as nothing or as the bare mask; both count as empty.
    EXPECT_TRUE(j.edtPerApur->text().trimmed().isEmpty() || j.edtPerApur->text() == QStringLiteral("__/____")) << j.edtPerApur->text().toStdString();
}

// "Válido desde" shows the taxpayer's row: its alteration's validity once it has one, else its
// inclusion's; always disabled.
TEST_F(JanelaReinf, OValidoDesdeNaLinhaDoContribuinte)
{
    struct Caso {
        const char *insercao, *campo, *mostrado;
    };
    // The order matters: the second case updates the row that the first inserted, so an inclusion
    // and an alteration stand side by side and the alteration must win.
    for (const Caso &c : {Caso{"insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2018-05-01 00:00:00', '4')", "iniValid_Inclusão", "05/2018"},
                          Caso{"update Reinf_R1000 set [iniValid_Alteração] = '2020-03-01 00:00:00'", "iniValid_Alteração", "03/2020"}}) {
        ModuloDados->Empresa.execute(QString::fromUtf8(c.insercao));
        // A new window in each round, as the row is changed outside it.
        TApuracaoExportacaoReinf j(nullptr, 2);
        EXPECT_EQ(j.edtValidadeR1000->DataSource(), &j.dtsR1000) << c.campo;
        // The box is tied to one field at a time, and it is the field that changes between the
        // rounds, not just the text shown.
        EXPECT_EQ(j.edtValidadeR1000->DataField(), QString::fromUtf8(c.campo));
        EXPECT_EQ(j.edtValidadeR1000->text(), QString::fromLatin1(c.mostrado)) << c.campo;
        EXPECT_FALSE(j.edtValidadeR1000->isEnabled());
        EXPECT_EQ(j.lblStatusR1000->text(), QString::fromUtf8("Válido a partir de ") + QString::fromLatin1(c.mostrado));
    }
}

// Shown in the MDI area the window is fixed-size, 608 by 710 inside its frame (never past the
// area), with the system menu and the minimise button only.
TEST_F(JanelaReinf, AMolduraDeTamanhoFixo)
{
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    // Tells the program where its windows open, which the opening call below depends on; it is
    // taken back at the end, before the main window is destroyed.
    ui::setMainWindow(&principal, area);
    struct Caso {
        QSize tela;
        bool cabe;
    };
    // The first screen holds the full 710 of height; in the second, 600 high, the frame has to be
    // cut down to the area.
    for (const Caso &c : {Caso{QSize(1200, 1000), true}, Caso{QSize(900, 600), false}}) {
        principal.resize(c.tela);
        principal.show();
        // Lets the new size reach the area before the window is opened in it.
        QApplication::processEvents();
        reinf::AbrirApuracaoExportacaoReinf();
        ASSERT_EQ(area->subWindowList().size(), 1);
        QMdiSubWindow *moldura = area->subWindowList().first();
        auto *janela = qobject_cast<TApuracaoExportacaoReinf *>(moldura->widget());
        ASSERT_NE(janela, nullptr);
        const Qt::WindowFlags f = moldura->windowFlags();
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint)) << c.tela.width();
        EXPECT_TRUE(f.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(f.testFlag(Qt::WindowSystemMenuHint));
        // Equal limits fix the size of the frame, whichever size it was given.
        EXPECT_EQ(moldura->minimumSize(), moldura->maximumSize()) << "not resizable";
        EXPECT_TRUE(area->viewport()->rect().contains(QRect(moldura->pos(), moldura->size()))) << c.tela.width();
        // The exact size is asked for only where it fits; on the small screen staying inside the
        // area is what counts.
        if (c.cabe)
            EXPECT_EQ(janela->size(), QSize(608, 710));
        janela->close();
        QApplication::processEvents();
        // Deletions put off by Qt are carried out here by hand, twice, so that one queued by the
        // first pass goes as well. The next round expects exactly one window in the area.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ui::setMainWindow(nullptr, nullptr);
}
