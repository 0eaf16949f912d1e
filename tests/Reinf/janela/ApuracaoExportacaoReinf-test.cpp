// The window on a company made by the program, headless: without a taxpayer it asks for the
// R-1000 and keeps the events off; a saved apuração shows its statuses; the closing prepared,
// sent and queried against the stub service; the deletion refused once something was sent.
#include "Reinf/BancoReinf.h"
#include "Reinf/transmissao/ServicoFalso.h"

#include "Reinf/janela/ApuracaoExportacaoReinf.h"
#include "database/procedures/Numeracao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace reinf;

namespace {

class JanelaReinf : public BancoReinf {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        BancoReinf::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TApuracaoExportacaoReinf::FabricaDeTransporte() = [this] { return std::make_unique<TransporteReinfHttps>(servico.Servico()); };
        TApuracaoExportacaoReinf::EsperaEntreConsultasMs() = 0;
    }
    void TearDown() override
    {
        TApuracaoExportacaoReinf::FabricaDeTransporte() = nullptr;
        TApuracaoExportacaoReinf::EsperaEntreConsultasMs() = 1000;
        BancoReinf::TearDown();
    }
    ServicoFalso servico;
};

}

TEST_F(JanelaReinf, SemContribuinteAJanelaPedeOR1000)
{
    TApuracaoExportacaoReinf j(nullptr, 2);
    EXPECT_EQ(j.pgcReinf->currentWidget(), j.tbsR1000);
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QStringLiteral("R-1000")));
    EXPECT_EQ(j.lblStatusR1000->text(), QString::fromUtf8("Não gerado"));
    j.edtApuracao->setText(QStringLiteral("1"));
    j.btnLocalizar->click();
    EXPECT_FALSE(j.pgcRetencoes->isEnabled()) << "no events without the taxpayer";
    j.btnSalvarApuracao->click();
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QStringLiteral("R-1000"))) << "the save says why it posts nothing";
}

TEST_F(JanelaReinf, OFechamentoPreparadoEnviadoEConsultado)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    ModuloDados->Empresa.execute(QString::fromUtf8("update [Reinf_Apurações] set R2010_status = '4', R2020_status = '4', Status = '1' where Interno = 1"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    EXPECT_EQ(j.lblStatusR1000->text(), QString::fromUtf8("Válido a partir de 01/2019"));
    j.edtApuracao->setText(QStringLiteral("1"));
    j.btnLocalizar->click();
    ASSERT_TRUE(j.pgcRetencoes->isEnabled());
    EXPECT_EQ(j.lblStatusR2010->text(), QString::fromUtf8("Enviado - retorno com sucesso"));
    EXPECT_EQ(j.lblStatusR2099->text(), QString::fromUtf8("Período aberto"));
    EXPECT_EQ(j.lblStatusR4020->text(), QString::fromUtf8("Não enviado"));
    EXPECT_TRUE(j.btnR2099->isEnabled());
    EXPECT_FALSE(j.btnR2098->isEnabled());

    j.btnR2099->click();
    EXPECT_EQ(j.EventoPreparado, QStringLiteral("R2099"));
    EXPECT_EQ(j.btnEnviarR2000->text(), QStringLiteral("Enviar R-2099 - Fechamento"));
    servico.Envios({LoteAceito("J-1")});
    servico.Consultas("J-1", {EmProcessamento(), Processado(EventoAceito("ev-j1", "j.1", "R-2099"))});
    j.btnEnviarR2000->click();
    EXPECT_EQ(j.lblStatusR2099->text(), QString::fromUtf8("Enviado - aguardando retorno"));
    EXPECT_FALSE(j.btnEnviarR2000->isEnabled());
    j.btnConsultarR2000->click();
    EXPECT_EQ(j.lblStatusR2099->text(), QString::fromUtf8("Enviado - retorno com sucesso")) << j.edtResultado->toPlainText().toStdString();
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QStringLiteral(" Recibo: base-j.1")));
    EXPECT_FALSE(j.btnR2099->isEnabled());
    EXPECT_TRUE(j.btnR2098->isEnabled()) << "the period is closed";

    j.btnExcluir->click();
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QString::fromUtf8("não pode ser excluído porque possui registros R-2000")));
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações] where Interno = 1")), QStringLiteral("1"));
}

TEST_F(JanelaReinf, ANovaApuracaoDoMes)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    j.cbxMatrizMovimento->setCurrentIndex(j.cbxMatrizMovimento->findData(QStringLiteral("01")));
    j.edtPerApur->setText(QStringLiteral("03/2026"));
    j.btnSalvarApuracao->click();
    EXPECT_EQ(j.edtResultado->toPlainText(), QString::fromUtf8("A matriz 01 já tem a apuração 1 do período 03/2026"));
    j.edtPerApur->setText(QStringLiteral("05/2026"));
    j.btnSalvarApuracao->click();
    EXPECT_EQ(j.edtResultado->toPlainText(), QString::fromUtf8("Apuração gerada com sucesso"));
    ASSERT_GT(j.Interno, 0);
    EXPECT_TRUE(j.pgcRetencoes->isEnabled());
    EXPECT_FALSE(j.btnSalvarApuracao->isEnabled());
    presenter.answers = {ui::ModalResult::Yes};
    j.btnExcluir->click();
    EXPECT_EQ(j.Interno, 0);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações]")), QStringLiteral("2"));
}

TEST_F(JanelaReinf, OContribuinteIncluidoEDepoisRemovidoDaProducaoRestrita)
{
    TApuracaoExportacaoReinf j(nullptr, 2);
    j.cbxMatrizR1000->setCurrentIndex(j.cbxMatrizR1000->findData(QStringLiteral("01")));
    j.btnConsultarR1000->click();
    EXPECT_EQ(j.edtResultado->toPlainText(), QString::fromUtf8("Não há lote a ser consultado"));
    j.btnGerarR1000->click();
    ASSERT_EQ(j.EventoPreparado, QStringLiteral("R1000"));
    EXPECT_TRUE(j.ListaTx2.contains(QStringLiteral("INCLUIRR1000")));
    servico.Envios({LoteAceito("C-1")});
    servico.Consultas("C-1", {EmProcessamento(), Processado(EventoAceito("ev-c1", "c.1", "R-1000"))});
    j.btnEnviarR1000->click();
    EXPECT_FALSE(j.btnEnviarR1000->isEnabled());
    EXPECT_EQ(Coluna("IdUltimoEnvio"), QString()) << "the taxpayer's batch is no apuração's";
    j.btnConsultarR1000->click();
    EXPECT_TRUE(j.R1000Gerado) << j.edtResultado->toPlainText().toStdString();
    EXPECT_EQ(j.lblStatusR1000->text(), QString::fromUtf8("Válido a partir de 01/2019"));
    EXPECT_EQ(j.btnGerarR1000->text(), QString::fromUtf8("Alterar informações do contribuinte (R-1000)"));
    EXPECT_EQ(Valor(QStringLiteral("select nrRecibo from Reinf_R1000")), QStringLiteral("c.1"));

    j.pgcReinf->setCurrentWidget(j.tbsMovimento);
    j.pgcReinf->setCurrentWidget(j.tbsR1000);
    ASSERT_FALSE(j.btnExcluirDadosReceita->isHidden()) << "restricted production";
    j.btnExcluirDadosReceita->click();
    ASSERT_EQ(j.EventoPreparado, QStringLiteral("exclusaoR1000"));
    EXPECT_FALSE(j.btnGerarR1000->isEnabled());
    servico.Envios({LoteAceito("C-2")});
    servico.Consultas("C-2", {EmProcessamento(), Processado(EventoAceito("ev-c2", "c.2", "R-1000"))});
    j.btnEnviarR1000->click();
    j.btnConsultarR1000->click();
    EXPECT_TRUE(j.edtResultado->toPlainText().contains(QStringLiteral("Registros excluidos"))) << j.edtResultado->toPlainText().toStdString();
    EXPECT_FALSE(j.R1000Gerado);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [Reinf_Apurações]")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Reinf_R1000")), QStringLiteral("0"));
    EXPECT_TRUE(j.btnGerarR1000->isEnabled());
}

TEST_F(JanelaReinf, AserieQuatroMilFechadaEReaberta)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    TApuracaoExportacaoReinf j(nullptr, 2);
    j.edtApuracao->setText(QStringLiteral("1"));
    j.btnLocalizar->click();
    ASSERT_TRUE(j.btnR4099Fecha->isEnabled());
    EXPECT_FALSE(j.btnR4099Reabre->isEnabled());
    EXPECT_TRUE(j.btnR4020->isEnabled());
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
    EXPECT_EQ(Coluna("R4099Fecha_nrRecibo"), QStringLiteral("base-f.1"));
    EXPECT_EQ(Coluna("Status_R4000"), QStringLiteral("2"));
    EXPECT_EQ(j.lblStatusR4099->text(), QString::fromUtf8("Enviado - retorno com sucesso"));
    ASSERT_TRUE(j.btnR4099Reabre->isEnabled());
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
    j.edtApuracao->setText(QStringLiteral("1"));
    j.btnLocalizar->click();
    servico.Envios({LoteAceito("S-1"), LoteAceito("S-2")});
    servico.Consultas("S-1", {EmProcessamento(), Processado(EventoAceito("ev-s1", "s.1"))});
    servico.Consultas("S-2", {EmProcessamento(), Processado(EventoRecusado("ev-s2"))});
    ASSERT_TRUE(j.btnR2010->isEnabled());
    j.btnR2010->click();
    const QString caixa = j.edtResultado->toPlainText();
    EXPECT_TRUE(caixa.contains(QStringLiteral("Enviando dados do prestador CNPJ: 11111111000191"))) << caixa.toStdString();
    EXPECT_TRUE(caixa.endsWith(QStringLiteral("Ocorreram erros nos envios dos Registros"))) << caixa.toStdString();
    EXPECT_EQ(j.lblStatusR2010->text(), QString::fromUtf8("Enviado - retorno com erro"));
    EXPECT_EQ(j.EventoPreparado, QStringLiteral("R2010"));
    EXPECT_FALSE(j.btnEnviarR2000->isEnabled());
    EXPECT_FALSE(j.btnConsultarR2000->isEnabled());
}
