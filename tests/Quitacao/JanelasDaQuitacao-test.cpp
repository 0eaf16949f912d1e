// The settlement windows over a real company database, driven headless: what their footers and
// value boxes show before anything is written, and what their buttons write.
#include "Cb/EdicaoContabilizacao.h"
#include "Cb/PlanoDeContas.h"
#include "Quitacao/MontarEstornoCheque.h"
#include "Quitacao/MontarEstornoQuitacao.h"
#include "Quitacao/MontarQuitacao.h"
#include "Quitacao/PedeDadosTributosFederais.h"
#include "Quitacao/QuitacaoAutomatica.h"
#include "Quitacao/QuitacaoIndividual.h"
#include "Quitacao/QuitacaoLancamentoUnico.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "mainwindow/servicos/Autorizacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class JanelasDaQuitacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N'"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, DIASLIB, DIAUTIL) values (1, 'Banco Um', 0, 'N')"));
    }
    int Documento(double valor, const QString &extras = {})
    {
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAVENC, SITPGTO, CODCONTA) "
                                                    "values ('Comum', '001', '001', 'Documento', %1, %1, '2026-12-18', 'P', '1')")
                                         .arg(valor));
        const int n = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
        if (!extras.isEmpty())
            ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set %1 where NUMINT = %2").arg(extras).arg(n));
        return n;
    }
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
};

TEST_F(JanelasDaQuitacao, LancamentoUnicoSomaOQueCadaLinhaPaga)
{
    // A discount authorised beforehand comes in as the row's discount, so the footer and the
    // entry agree with what is paid.
    const int primeiro = Documento(100);
    const int segundo = Documento(50, QStringLiteral("AutorizadorAcrescimos = 'gerente', DESCONTOAAutorizar = 5"));
    TQuitacaoLancamentoUnico janela(nullptr, {{QStringLiteral("DOCPAG"), primeiro}, {QStringLiteral("DOCPAG"), segundo}});
    ASSERT_FALSE(janela.FalhouCriacao) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(janela.lblTotal->text(), u"Total: R$ 145,00");
    janela.edtCodDoc->setText(QStringLiteral("CH"));
    janela.btnOk->click();
    EXPECT_EQ(janela.result(), QDialog::Accepted) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO")).toInt(), 1);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO")).toDouble(), 145, 0.001);
    EXPECT_NEAR(Valor(QStringLiteral("select VALORPAGO from DOCPAG where NUMINT = %1").arg(segundo)).toDouble(), 45, 0.001);

    // With the limit in use, a surcharge typed above what was authorised is refused and nothing
    // is written.
    ModuloDados->Empresa.execute(QStringLiteral("update PARFN set UsarLimiteMaximoDeAcrescimos = 'S', LimTolMaximoDeAcrescimos = 5000, "
                                                "PercentualMximoaDeAcrescimos = 2"));
    const int terceiro = Documento(80, QStringLiteral("AutorizadorAcrescimos = 'gerente', ACRESCIMOAAutorizar = 2"));
    TQuitacaoLancamentoUnico outra(nullptr, {{QStringLiteral("DOCPAG"), terceiro}});
    outra.grdDocumentos->item(0, 2)->setText(QStringLiteral("3,00"));
    EXPECT_EQ(outra.lblTotal->text(), u"Total: R$ 83,00");
    outra.btnOk->click();
    EXPECT_NE(outra.result(), QDialog::Accepted);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(u"Valor dos acréscimos/descontos supera o valor previamente autorizado"));
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(terceiro)).toString(), u"P");
}

// Cancel in the progress window of the automatic run, clicked as the third of five rows comes
// up: the two before it stay settled under their own entries and the rest stay pending. A row
// whose payment authorisation was withdrawn since the search is passed over and told, and the
// run goes on.
TEST_F(JanelasDaQuitacao, QuitacaoAutomaticaCanceladaNoTerceiro)
{
    std::vector<TChaveQuitacao> linhas;
    for (double v : {10.0, 20.0, 30.0, 40.0, 50.0})
        linhas.push_back({QStringLiteral("DOCPAG"), Documento(v)});
    TJanelaQuitacaoAutomatica janela(nullptr, linhas, false, false);
    ASSERT_FALSE(janela.FalhouCriacao) << presenter.texts().join(u'\n').toStdString();
    janela.edtCodCheque->setText(QStringLiteral("CH"));
    QStringList vistos;
    QObject::connect(&janela, &TJanelaQuitacaoAutomatica::Avancou, [&](int linha, int total) {
        ASSERT_NE(janela.Evolucao, nullptr);
        vistos << QStringLiteral("%1/%2").arg(linha).arg(total);
        if (linha == 2) {
            auto *cancelar = janela.Evolucao->findChild<QPushButton *>();
            ASSERT_NE(cancelar, nullptr);
            ASSERT_TRUE(cancelar->isVisible());
            QTest::mouseClick(cancelar, Qt::LeftButton);
        }
    });
    const TResultadoAutomatico r = janela.Executar();
    EXPECT_EQ(vistos.join(u' '), u"0/5 1/5 2/5");
    EXPECT_TRUE(r.Cancelado);
    EXPECT_EQ(r.Quitados, 2);
    EXPECT_EQ(r.Lancamentos, 2);
    EXPECT_NEAR(r.ValorTotal, 30, 0.001);
    EXPECT_EQ(janela.Relatorio(r), u"Quitação interrompida. O valor total quitado é R$ 30,00. Foram gerados 2 lançamentos bancários.");
    EXPECT_EQ(TJanelaQuitacaoAutomatica::Fase(r), u"Foram quitados 2 documentos");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'Q'")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'P' and NUMINT >= %1").arg(linhas[2].Chave)).toInt(), 3);

    // Under payment authorisation, the fourth row lost its authorisation after the search.
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto = 'S'"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set SITAUTQUI = 'S'"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set SITAUTQUI = 'N' where NUMINT = %1").arg(linhas[3].Chave));
    TJanelaQuitacaoAutomatica resto(nullptr, linhas, false, false);
    resto.edtCodCheque->setText(QStringLiteral("CH"));
    const TResultadoAutomatico s = resto.Executar();
    EXPECT_EQ(s.Erro, QString());
    EXPECT_FALSE(s.Cancelado);
    EXPECT_EQ(s.Quitados, 2);
    EXPECT_EQ(s.NaoAutorizados, 1);
    EXPECT_TRUE(s.HouveNaoPendente); // the two settled before
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(linhas[3].Chave)).toString(), u"P");
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(linhas[4].Chave)).toString(), u"Q");
    EXPECT_TRUE(resto.Relatorio(s).contains(u"1 documento(s) não foram quitados por não estarem autorizados para pagamento"));
}

// Each bank entry of an automatic run names its payee: the supplier, "Indefinido" without one,
// or with "Usar histórico da parcela como favorecido" an instalment's own history when it has
// one. The single entry of a run under one entry names none.
TEST_F(JanelasDaQuitacao, QuitacaoAutomaticaNomeiaOFavorecido)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (41, 'Papelaria Central')"));
    const int documento = Documento(10, QStringLiteral("FORNECEDOR = 41"));
    const int semParte = Documento(20);
    const int parcelado = Documento(30, QStringLiteral("FORNECEDOR = 41"));
    auto parcela = [&](const char *historico) {
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGVC (NUMINT, VALOR, DATAVENC, SITPGTO, HISTORICO) "
                                                    "values (%1, 5, '2026-12-20', 'P', %2)")
                                         .arg(parcelado)
                                         .arg(historico ? QStringLiteral("'%1'").arg(QString::fromLatin1(historico)) : QStringLiteral("NULL")));
        return Valor(QStringLiteral("select max(Id) from DOCPAGVC")).toInt();
    };
    const int comHistorico = parcela("Aluguel de Maria Souza");
    const int semHistorico = parcela(nullptr);
    const int outra = parcela("Luz de Pedro");
    auto favorecido = [&](const QString &tabela, int chave) {
        const QString coluna = tabela.endsWith(u"VC") ? QStringLiteral("Id") : QStringLiteral("NUMINT");
        return Valor(QStringLiteral("select d.FAVORECIDO from %1 t join DIARIO d on d.NUMLAN = t.NUMLANBCO where t.%2 = %3")
                         .arg(tabela, coluna)
                         .arg(chave))
            .toString();
    };

    TJanelaQuitacaoAutomatica janela(nullptr,
                                     {{QStringLiteral("DOCPAG"), documento}, {QStringLiteral("DOCPAG"), semParte},
                                      {QStringLiteral("DOCPAGVC"), comHistorico}, {QStringLiteral("DOCPAGVC"), semHistorico}},
                                     false, false);
    ASSERT_FALSE(janela.FalhouCriacao) << presenter.texts().join(u'\n').toStdString();
    ASSERT_FALSE(janela.cbxHistoricoParcela->isHidden());
    EXPECT_EQ(janela.cbxHistoricoParcela->toolTip(),
              QString::fromUtf8("Só marcar caso todos os documentos sejam parcelas onde o nome do favorecido está preenchido no histórico."));
    janela.edtCodCheque->setText(QStringLiteral("CH"));
    QTest::mouseClick(janela.cbxHistoricoParcela, Qt::LeftButton);
    ASSERT_TRUE(janela.cbxHistoricoParcela->isChecked());
    const TResultadoAutomatico r = janela.Executar();
    ASSERT_EQ(r.Erro, QString());
    EXPECT_EQ(r.Quitados, 4);
    EXPECT_EQ(favorecido(QStringLiteral("DOCPAG"), documento), u"Papelaria Central");
    EXPECT_EQ(favorecido(QStringLiteral("DOCPAG"), semParte), u"Indefinido");
    EXPECT_EQ(favorecido(QStringLiteral("DOCPAGVC"), comHistorico), u"Aluguel de Maria Souza");
    EXPECT_EQ(favorecido(QStringLiteral("DOCPAGVC"), semHistorico), u"Papelaria Central");
    EXPECT_EQ(janela.Relatorio(r), u"O valor total quitado é R$ 40,00. Foram gerados 4 lançamentos bancários.");

    // the box left unticked: the supplier, whatever the history says
    TJanelaQuitacaoAutomatica sem(nullptr, {{QStringLiteral("DOCPAGVC"), outra}}, false, false);
    sem.edtCodCheque->setText(QStringLiteral("CH"));
    ASSERT_EQ(sem.Executar().Erro, QString());
    EXPECT_EQ(favorecido(QStringLiteral("DOCPAGVC"), outra), u"Papelaria Central");

    // receivables have no such box
    TJanelaQuitacaoAutomatica receber(nullptr, {}, true, false);
    EXPECT_TRUE(receber.cbxHistoricoParcela->isHidden());
}

TEST_F(JanelasDaQuitacao, ValorPagoAcompanhaOQueSeDigita)
{
    const int n = Documento(200);
    TQuitacaoIndividual janela(nullptr, {QStringLiteral("DOCPAG"), n});
    ASSERT_FALSE(janela.FalhouCriacao);
    EXPECT_EQ(janela.edtConta->text(), u"1");
    janela.edtAcrescimo->setText(QStringLiteral("12,50"));
    janela.edtDesconto->setText(QStringLiteral("2,5"));
    EXPECT_EQ(janela.edtValorPago->text(), u"210,00");
    janela.edtDesconto->setText(QStringLiteral("2,5x"));
    EXPECT_EQ(janela.edtValorPago->text(), QString()); // a half-typed amount shows no value
    // A row settled since the window's row was listed does not open.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set SITPGTO = 'Q' where NUMINT = %1").arg(n));
    TQuitacaoIndividual tarde(nullptr, {QStringLiteral("DOCPAG"), n});
    EXPECT_TRUE(tarde.FalhouCriacao);
}


// The surcharge limit on 1.000,00 at 2 %, through the settlement window as the operator types and
// answers the authoriser's prompt, beside the settlement called with the same amounts and no
// authoriser: the window asks exactly where the settlement would refuse, a recorded
// authorisation and the operator's own right need nobody, and the limit switched off holds nothing.
TEST_F(JanelasDaQuitacao, LimiteDeAcrescimosNaJanelaENaQuitacao)
{
    db::Connection &e = ModuloDados->Empresa;
    const QString operador = ModuloDados->ObterNomeOperador();
    e.execute(QStringLiteral("delete from OPERADOR where NOME in ('gerente', '%1')").arg(operador));
    e.execute(QStringLiteral("insert into OPERADOR (Numero, NOME, SUSPENSO, PodeAutorizarAcrescimosAcimaDoPermitido) values "
                             "(301, 'gerente', 'N', 'S'), (302, '%1', 'N', 'N')")
                  .arg(operador));
    GravarSenhaDeAutorizador(ModuloDados->EmpresaAdm, 301, QStringLiteral("SenhaAutorizarAcrescimosAcimaDoPermitido"), QStringLiteral("Desc0nto!"));
    const char *limite = "update PARFN set UsarLimiteMaximoDeAcrescimos = '%1', LimTolMaximoDeAcrescimos = 5000, PercentualMximoaDeAcrescimos = 2";
    const QString supera = QStringLiteral("Valor dos acréscimos/descontos supera o valor previamente autorizado");
    enum Resposta { Nenhuma, Cancela, Gerente };
    struct Caso {
        const char *nome;
        bool limite;
        const char *autorizado; // the row's recorded authorisation, or empty
        bool operadorPode;
        const char *acrescimo, *desconto;
        Resposta resposta;      // to the prompt, when it comes
        bool pede, quita;
        const QString *mensagem;
        const char *gravado;    // AutorizadorAcrescimos/ACRESCIMOAAutorizar/DESCONTOAAutorizar after it
    };
    const Caso casos[] = {
        {"A 20 só", true, "", false, "20,00", "", Gerente, false, true, nullptr, "-/-/-"},
        {"A 30 + D 30, cancelado", true, "", false, "30,00", "30,00", Cancela, true, false, nullptr, "-/-/-"},
        {"A 30 + D 30, o gerente autoriza", true, "", false, "30,00", "30,00", Gerente, true, true, nullptr, "gerente/30/30"},
        {"autorizado A 30, A 30", true, "ACRESCIMOAAutorizar = 30", false, "30,00", "", Gerente, false, true, nullptr, "gerente/30/-"},
        {"autorizado A 30, A 60 + D 30, cancelado", true, "ACRESCIMOAAutorizar = 30", false, "60,00", "30,00", Cancela, true, false, &supera,
         "gerente/30/-"},
        {"autorizado A 30, A 60 + D 30, o gerente autoriza", true, "ACRESCIMOAAutorizar = 30", false, "60,00", "30,00", Gerente, true, true, nullptr,
         "gerente/60/30"},
        {"o operador com o direito", true, "", true, "30,00", "30,00", Gerente, false, true, nullptr, "-/-/-"},
        {"autorizado A 30, o operador com o direito para A 60", true, "ACRESCIMOAAutorizar = 30", true, "60,00", "", Gerente, false, true, nullptr,
         "gerente/30/-"},
        {"sem limite, autorizado A 10, A 15", false, "ACRESCIMOAAutorizar = 10", false, "15,00", "", Gerente, false, true, nullptr, "gerente/10/-"},
    };
    Resposta resposta = Nenhuma;
    int pedidos = 0;
    QStringList outras;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *pedido = qobject_cast<TPedeAutorizadorAcrescimos *>(w);
        if (!pedido) {
            // the error window of the handler's boundary, or whatever else came up
            const auto *erro = w->findChild<QPlainTextEdit *>(QStringLiteral("edtErro"));
            outras << (erro ? erro->toPlainText() : w->windowTitle());
            return int(ui::ModalResult::Ok);
        }
        ++pedidos;
        if (resposta != Gerente)
            return int(ui::ModalResult::Cancel);
        pedido->edtNome->setText(QStringLiteral("gerente"));
        pedido->edtSenha->setText(QStringLiteral("Desc0nto!"));
        pedido->btnOKClick();
        return ui::modalResult(pedido);
    });
    const auto linha = [this](int n) {
        return QStringList{Valor(QStringLiteral("select AutorizadorAcrescimos from DOCPAG where NUMINT = %1").arg(n)).toString(),
                           Valor(QStringLiteral("select ACRESCIMOAAutorizar from DOCPAG where NUMINT = %1").arg(n)).toString(),
                           Valor(QStringLiteral("select DESCONTOAAutorizar from DOCPAG where NUMINT = %1").arg(n)).toString()}
            .replaceInStrings(QRegularExpression(QStringLiteral("^$")), QStringLiteral("-"))
            .join(u'/');
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        e.execute(QString::fromLatin1(limite).arg(QLatin1String(c.limite ? "S" : "N")));
        e.execute(QStringLiteral("update OPERADOR set PodeAutorizarAcrescimosAcimaDoPermitido = '%1' where Numero = 302")
                      .arg(QLatin1String(c.operadorPode ? "S" : "N")));
        const QString autorizado = *c.autorizado ? QStringLiteral("AutorizadorAcrescimos = 'gerente', ") + QString::fromLatin1(c.autorizado) : QString();
        const int n = Documento(1000, autorizado);
        const int gemeo = Documento(1000, autorizado);

        TQuitacaoIndividual janela(nullptr, {QStringLiteral("DOCPAG"), n});
        ASSERT_FALSE(janela.FalhouCriacao) << presenter.texts().join(u'\n').toStdString();
        janela.edtCodDoc->setText(QStringLiteral("CH"));
        QTest::keyClicks(janela.edtAcrescimo, QString::fromLatin1(c.acrescimo));
        QTest::keyClicks(janela.edtDesconto, QString::fromLatin1(c.desconto));
        resposta = c.resposta;
        pedidos = 0;
        outras.clear();
        const qsizetype antes = presenter.texts().size();
        janela.btnOk->click();
        const QString mensagens = presenter.texts().mid(antes).join(u'\n') + outras.join(u'\n');
        EXPECT_EQ(pedidos, c.pede ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(n)).toString(), c.quita ? u"Q" : u"P")
            << mensagens.toStdString();
        if (c.mensagem)
            EXPECT_TRUE(mensagens.contains(*c.mensagem)) << mensagens.toStdString();
        else if (!c.quita)
            EXPECT_EQ(mensagens, QString()) << "a cancelled prompt leaves the window as it was";
        EXPECT_EQ(linha(n), QString::fromLatin1(c.gravado));

        // the settlement holds the same amounts, with nobody named, to the same rule
        TPedidoDeQuitacao pedido = janela.Pedido();
        pedido.Linha.Chave = gemeo;
        QString erro;
        try {
            db::TransactionGuard t(e);
            QuitarDocumento(e, pedido);
            t.commit();
        } catch (const EErro &x) {
            erro = x.Mensagem();
        }
        EXPECT_EQ(!erro.isEmpty(), c.pede) << erro.toStdString();
    }
}


// What the operator types in the review's first debit line: its account and, when given, its value.
void NaPrimeiraLinhaDebitada(TEdicaoContabilizacao &r, const QString &conta, const QString &valor)
{
    db::Dataset &l = r.qryLcba2;
    for (l.first(); !l.eof(); l.next())
        if (l.fieldByName(QStringLiteral("A02_D_C")).asString() == u"D")
            break;
    ASSERT_FALSE(l.eof());
    l.edit();
    l.fieldByName(QStringLiteral("A02_CODCTA")).setValue(conta);
    if (!valor.isEmpty())
        l.fieldByName(QStringLiteral("A02_VALOR")).setValue(QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(valor));
    l.post();
}

// The entry reviewed in "Contabilização" is the one written: an account the operator changed
// there reaches the journal; lines that no longer balance are kept from the OK but stay in the
// review; changing an amount afterwards drops the review, which is built afresh.
TEST_F(JanelasDaQuitacao, LancamentoRevisadoEOQueSeGrava)
{
    db::Connection &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S'"));
    e.execute(QStringLiteral("update CONTA set CODCTA = '1.1.02' where CODCONTA = 1"));
    e.execute(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('3.01', '4.1.01')"));
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("4.1.01"), QStringLiteral("4.1.07")});
    // a supplier who posts no provisions: the settlement goes to the document's categories
    e.execute(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, \"Contabilizar Provisão\") values (45, 'P', 'N')"));
    const int n = Documento(150, QStringLiteral("FORNECEDOR = 45"));
    e.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '3.01', 150)").arg(n));
    TQuitacaoIndividual janela(nullptr, {QStringLiteral("DOCPAG"), n});
    ASSERT_FALSE(janela.FalhouCriacao);
    ASSERT_TRUE(janela.btnContabilizacao->isVisibleTo(&janela));
    QStringList propostas;
    QString valorNaRevisao = QStringLiteral("150,00");
    QList<bool> aceitas;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *r = qobject_cast<TEdicaoContabilizacao *>(w)) {
            QStringList linhas;
            for (const TLinhaContabil &l : r->Linhas())
                linhas << l.Conta + u' ' + l.DebitoCredito + u' ' + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.Valor, 'f', 2);
            propostas << linhas.join(QStringLiteral(", "));
            NaPrimeiraLinhaDebitada(*r, QStringLiteral("4.1.07"), valorNaRevisao);
            r->setResult(QDialog::Rejected);
            r->btnOkClick();
            aceitas << (r->result() == QDialog::Accepted);
            return aceitas.back() ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
        }
        return int(ui::ModalResult::Ok);
    });
    // Unbalanced, the review is refused and nothing is kept.
    valorNaRevisao = QStringLiteral("140,00");
    janela.btnContabilizacao->click();
    EXPECT_EQ(aceitas, QList<bool>{false});
    EXPECT_TRUE(janela.LinhasRevisadas.empty());
    // Opened again, the review keeps what the operator typed.
    valorNaRevisao = QStringLiteral("150,00");
    janela.btnContabilizacao->click();
    ASSERT_EQ(propostas.size(), 2);
    EXPECT_EQ(propostas.front(), u"1.1.02 C 150,00, 4.1.01 D 150,00");
    EXPECT_EQ(propostas.back(), u"1.1.02 C 150,00, 4.1.07 D 140,00");
    ASSERT_EQ(janela.LinhasRevisadas.size(), 2u);
    // An amount changed: the review starts afresh.
    janela.edtAcrescimo->setText(QStringLiteral("0"));
    EXPECT_TRUE(janela.LinhasRevisadas.empty());
    janela.btnContabilizacao->click();
    ASSERT_EQ(propostas.size(), 3);
    EXPECT_EQ(propostas.back(), propostas.front());
    janela.btnOk->click();
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(n)).toString(), u"Q");
    EXPECT_EQ(Valor(QStringLiteral("select A02_CODCTA from LCBA2 where A02_D_C = 'D' and A02_NUMLCT = "
                                   "(select NUMLCT from LCBA2Hdr where ChaveDocpag = %1)").arg(n)).toString(),
              u"4.1.07");
}

// The taxes a customer withheld are reviewed on the accounts of their categories, as the
// settlement posts them.
TEST_F(JanelasDaQuitacao, RevisaoPoeOsTributosRetidosNasSuasContas)
{
    db::Connection &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S'"));
    e.execute(QStringLiteral("update PARFN set RetemCSLLVenda = 'S', RetemCOFINSVenda = 'S', RetemPISVenda = 'S', TratarTributosFederais = 'Q', "
                             "CatRetencaoCSLLVenda = '6.01', CatRetencaoCOFINSVenda = '6.02', CatRetencaoPISVenda = '6.03'"));
    e.execute(QStringLiteral("update CONTA set CODCTA = '1.1.02' where CODCONTA = 1"));
    e.execute(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('3.01', '4.1.01'), ('6.01', '1.3.01'), ('6.02', '1.3.02'), ('6.03', '1.3.03')"));
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("4.1.01"), QStringLiteral("1.3.01"), QStringLiteral("1.3.02"),
                                       QStringLiteral("1.3.03")});
    e.execute(QStringLiteral("insert into DOCREC (Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAVENC, SITPGTO, CODCONTA, CSLLRetida, "
                             "COFINSRetida, PISRetido) values ('Nota de serviço', '001', '001', 'Documento', 1000, 1000, '2026-12-18', 'P', '1', "
                             "10, 30, 6.5)"));
    const int n = Valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    e.execute(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '3.01', 1000)").arg(n));
    TQuitacaoIndividual janela(nullptr, {QStringLiteral("DOCREC"), n});
    ASSERT_FALSE(janela.FalhouCriacao);
    ASSERT_TRUE(janela.btnContabilizacao->isVisibleTo(&janela));
    EXPECT_EQ(janela.btnContabilizacao->text(), QString::fromUtf8("&Contabilização..."));
    QStringList debitos;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *r = qobject_cast<TEdicaoContabilizacao *>(w))
            for (const TLinhaContabil &l : r->Linhas())
                if (l.DebitoCredito == u'D')
                    debitos << l.Conta + u' ' + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.Valor, 'f', 2);
        return int(ui::ModalResult::Cancel);
    });
    janela.btnContabilizacao->click();
    debitos.sort();
    EXPECT_EQ(debitos.join(QStringLiteral(", ")), u"1.1.02 953,50, 1.3.01 10,00, 1.3.02 30,00, 1.3.03 6,50");
}

// A 'Desconto' payable settles the charge-back of a discounted receivable: its review shows the
// charge-back's lines, with the history of the receivable the bank took back.
TEST_F(JanelasDaQuitacao, RevisaoDoEstornoDeDesconto)
{
    db::Connection &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S', CtbHistoricoDescEstorno = 'Histórico'"));
    e.execute(QStringLiteral("update CONTA set CODCTA = '1.1.02', CtbDescDup = '1.3.01' where CODCONTA = 1"));
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("1.3.01")});
    e.execute(QStringLiteral("insert into DOCREC (Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAVENC, SITPGTO, CODCONTA) "
                             "values ('Comum', '001', '001', 'Duplicata descontada', 250, 250, '2026-12-18', 'S', '1')"));
    const int descontado = Valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    const int n = Documento(250, QStringLiteral("Tipo = 'Desconto', HISTORICO = 'Estorno', NUMDESC = %1").arg(descontado));
    TQuitacaoIndividual janela(nullptr, {QStringLiteral("DOCPAG"), n});
    ASSERT_FALSE(janela.FalhouCriacao);
    janela.edtConta->setText(QStringLiteral("1"));
    QStringList vistas;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *r = qobject_cast<TEdicaoContabilizacao *>(w))
            for (const TLinhaContabil &l : r->Linhas())
                vistas << QStringLiteral("%1 %2 %3 %4 %5").arg(l.Tipo, QString(l.DebitoCredito), l.Conta).arg(l.Valor, 0, 'f', 2).arg(l.Historico);
        return int(ui::ModalResult::Cancel);
    });
    janela.btnContabilizacao->click();
    vistas.sort();
    EXPECT_EQ(vistas.join(QStringLiteral(", ")),
              u"Dup: Banco no estorno C 1.1.02 250.00 Duplicata descontada, Dup: Estorno D 1.3.01 250.00 Duplicata descontada");
    // left unreviewed, the settlement posts the same lines
    janela.btnOk->click();
    ASSERT_EQ(janela.result(), QDialog::Accepted) << presenter.texts().join(u'\n').toStdString();
    db::Dataset d;
    d.setConnection(&e);
    d.setSql(QStringLiteral("select A02_HISTOR from LCBA2 where A02_NUMLCT in (select NUMLCT from LCBA2Hdr where ChaveDocpag = %1)").arg(n));
    d.open();
    QStringList historicos;
    for (d.first(); !d.eof(); d.next())
        historicos << d.field(0).asString().trimmed();
    EXPECT_EQ(historicos, QStringList({QStringLiteral("Duplicata descontada"), QStringLiteral("Duplicata descontada")}));
}

// A discount with no account of its category or the company's goes unposted: the review says
// so; with the company's account it gets its line and no warning.
TEST_F(JanelasDaQuitacao, RevisaoAvisaDoDescontoSemConta)
{
    db::Connection &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S'"));
    e.execute(QStringLiteral("update CONTA set CODCTA = '1.1.02' where CODCONTA = 1"));
    e.execute(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('3.01', '4.1.01')"));
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("4.1.01"), QStringLiteral("4.9.01")});
    e.execute(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, \"Contabilizar Provisão\") values (45, 'P', 'N')"));
    const struct {
        const char *conta; // the company's discount account
        bool aviso;
        const char *linhas;
    } casos[] = {
        {"", true, "1.1.02 C 140,00, 4.1.01 D 140,00"},
        {"4.9.01", false, "1.1.02 C 140,00, 4.1.01 D 150,00, 4.9.01 C 10,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        e.execute(QStringLiteral("update PEMPRESA set CtbDescontosPG = '%1'").arg(QString::fromLatin1(c.conta)));
        ModuloDados->ReabrirParametrosEmpresa();
        const int n = Documento(150, QStringLiteral("FORNECEDOR = 45"));
        e.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '3.01', 150)").arg(n));
        TQuitacaoIndividual janela(nullptr, {QStringLiteral("DOCPAG"), n});
        ASSERT_FALSE(janela.FalhouCriacao);
        janela.edtDesconto->setText(QStringLiteral("10,00"));
        QString linhas;
        ui::ScopedModalRunner executor([&](QWidget *w) {
            if (auto *r = qobject_cast<TEdicaoContabilizacao *>(w)) {
                QStringList l;
                for (const TLinhaContabil &x : r->Linhas())
                    l << x.Conta + u' ' + x.DebitoCredito + u' ' + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x.Valor, 'f', 2);
                l.sort();
                linhas = l.join(QStringLiteral(", "));
            }
            return int(ui::ModalResult::Cancel);
        });
        const qsizetype antes = presenter.texts().size();
        janela.btnContabilizacao->click();
        const QString mensagens = presenter.texts().mid(antes).join(u'\n');
        EXPECT_EQ(mensagens.contains(QStringLiteral("O desconto de R$ 10,00 não tem conta contábil")), c.aviso) << mensagens.toStdString();
        EXPECT_EQ(linhas, QString::fromLatin1(c.linhas));
    }
}

// With a chart of accounts in force, the review takes only its analytic accounts, and the
// settlement refuses reviewed lines that name another.
TEST_F(JanelasDaQuitacao, RevisaoSoComContasDoPlano)
{
    db::Connection &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S'"));
    e.execute(QStringLiteral("update CONTA set CODCTA = '1.1.02' where CODCONTA = 1"));
    e.execute(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('3.01', '4.1.01')"));
    RegistrarPlanoDeContas();
    e.execute(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2020-01-01')"));
    e.execute(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (1, '4.1.01', 'A'), (1, '1.1.02', 'A'), (1, '4.1', 'S'), "
                             "(1, '4.1.09', 'A')"));
    e.execute(QStringLiteral("update LCBA1 set Inativa = '2001-01-01' where A01_CODCTA = '4.1.09'"));
    const int n = Documento(150);
    e.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '3.01', 150)").arg(n));
    TQuitacaoIndividual janela(nullptr, {QStringLiteral("DOCPAG"), n});
    ASSERT_FALSE(janela.FalhouCriacao);
    QString conta;
    bool aceita = false;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (auto *r = qobject_cast<TEdicaoContabilizacao *>(w)) {
            NaPrimeiraLinhaDebitada(*r, conta, {});
            r->setResult(QDialog::Rejected);
            r->btnOkClick();
            aceita = r->result() == QDialog::Accepted;
            return aceita ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
        }
        return int(ui::ModalResult::Ok);
    });
    const struct {
        const char *conta;
        bool aceita;
    } casos[] = {{"4.1.07", false}, {"4.1", false}, {"4.1.09", false}, {"4.1.01", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        conta = QString::fromLatin1(c.conta);
        const qsizetype antes = presenter.texts().size();
        janela.btnContabilizacao->click();
        EXPECT_EQ(aceita, c.aceita);
        const QString mensagens = presenter.texts().mid(antes).join(u'\n');
        EXPECT_EQ(mensagens.contains(QStringLiteral("Conta '%1' do lançamento contábil não existe no plano de contas").arg(conta)), !c.aceita)
            << mensagens.toStdString();
    }
    // Lines that left the window's check behind are refused by the settlement itself.
    TPedidoDeQuitacao pedido = janela.Pedido();
    pedido.LinhasContabeis = {{QStringLiteral("4.1.07"), u'D', 150, QString(), QStringLiteral("Categoria")},
                              {QStringLiteral("1.1.02"), u'C', 150, QString(), QString::fromUtf8("Banco na quitação")}};
    db::TransactionGuard t(e);
    QString erro;
    try {
        QuitarDocumento(e, pedido);
    } catch (const EErro &x) {
        erro = x.Mensagem();
    }
    t.rollback();
    EXPECT_TRUE(erro.contains(u"Conta '4.1.07' do lançamento contábil não existe no plano de contas")) << erro.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(n)).toString(), u"P");
}

// The lines of a journal entry, or of a review, as "side account value", sorted.
QString LinhasEmTexto(const std::vector<TLinhaContabil> &linhas)
{
    QStringList texto;
    for (const TLinhaContabil &l : linhas)
        texto << QString(l.DebitoCredito) + u' ' + l.Conta + u' ' + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.Valor, 'f', 2);
    texto.sort();
    return texto.join(QStringLiteral(", "));
}

class RevisaoSemJanela : public JanelasDaQuitacao {
protected:
    // Integrated accounting on `ctb`, the bank on 1.1.02, category 3.01 on 4.1.01 and a supplier
    // who posts no provisions, so a settlement goes to the document's categories.
    void Contabilidade(const char *ctb)
    {
        db::Connection &e = ModuloDados->Empresa;
        e.execute(QStringLiteral("update PEMPRESA set CtbIntegradaFin = '%1'").arg(QString::fromLatin1(ctb)));
        e.execute(QStringLiteral("update CONTA set CODCTA = '1.1.02' where CODCONTA = 1"));
        e.execute(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('3.01', '4.1.01')"));
        testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("4.1.01")});
        e.execute(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, \"Contabilizar Provisão\") values (45, 'P', 'N')"));
        ModuloDados->ReabrirParametrosEmpresa();
    }
    int ComCategoria(double valor)
    {
        const int n = Documento(valor, QStringLiteral("FORNECEDOR = 45"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '3.01', %2)").arg(n).arg(valor));
        return n;
    }
    QString Lancamento(int numint)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select A02_CODCTA, A02_D_C, A02_VALOR from LCBA2 where A02_NUMLCT in "
                                "(select NUMLCT from LCBA2Hdr where ChaveDocpag = %1)")
                     .arg(numint));
        d.open();
        std::vector<TLinhaContabil> linhas;
        for (d.first(); !d.eof(); d.next())
            linhas.push_back({d.field(0).asString().trimmed(), d.field(1).asString().trimmed().at(0), d.field(2).asFloat(), QString(), QString()});
        return LinhasEmTexto(linhas);
    }
};

// Where accounting is integrated the automatic and single-entry windows keep a review that is
// never shown, and "Contabilizar" is ticked, and fixed when posting is obligatory; otherwise
// neither.
TEST_F(RevisaoSemJanela, OferecidaPelaContabilidadeIntegrada)
{
    const struct {
        const char *ctb;
        bool revisao, alteravel;
    } casos[] = {{"N", false, false}, {"S", true, true}, {"O", true, false}};
    const int n = Documento(10);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ctb);
        ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set CtbIntegradaFin = '%1'").arg(QString::fromLatin1(c.ctb)));
        TJanelaQuitacaoAutomatica automatica(nullptr, {{QStringLiteral("DOCPAG"), n}}, false, false);
        ASSERT_FALSE(automatica.FalhouCriacao);
        EXPECT_EQ(automatica.EdicaoContabilizacao != nullptr, c.revisao);
        EXPECT_EQ(!automatica.cbxContabilizar->isHidden(), c.revisao);
        EXPECT_EQ(automatica.cbxContabilizar->isChecked(), c.revisao);
        if (c.revisao)
            EXPECT_EQ(automatica.cbxContabilizar->isEnabled(), c.alteravel);
        TQuitacaoLancamentoUnico unico(nullptr, {{QStringLiteral("DOCPAG"), n}});
        ASSERT_FALSE(unico.FalhouCriacao);
        EXPECT_EQ(!unico.cbxContabilizar->isHidden(), c.revisao);
        EXPECT_EQ(unico.cbxContabilizar->isChecked(), c.revisao);
        if (c.revisao)
            EXPECT_EQ(unico.cbxContabilizar->isEnabled(), c.alteravel);
    }
}

// The automatic run posts, row by row, the lines its review builds over the row as settled,
// without showing it: the review holds the last row's. A row with nothing against the bank is
// settled without an entry, unless posting is obligatory, which stops the run at that row.
TEST_F(RevisaoSemJanela, QuitacaoAutomaticaLancaOQueARevisaoMonta)
{
    Contabilidade("S");
    const int a = ComCategoria(150), b = ComCategoria(40), semConta = Documento(25);
    int mostradas = 0;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        if (qobject_cast<TEdicaoContabilizacao *>(w))
            ++mostradas;
        return int(ui::ModalResult::Ok);
    });
    TJanelaQuitacaoAutomatica janela(nullptr, {{QStringLiteral("DOCPAG"), a}, {QStringLiteral("DOCPAG"), b}, {QStringLiteral("DOCPAG"), semConta}},
                                     false, false);
    ASSERT_NE(janela.EdicaoContabilizacao, nullptr);
    janela.edtCodCheque->setText(QStringLiteral("CH"));
    const TResultadoAutomatico r = janela.Executar();
    EXPECT_EQ(r.Erro, QString());
    EXPECT_EQ(r.Quitados, 3);
    EXPECT_EQ(mostradas, 0);
    EXPECT_EQ(Lancamento(a), u"C 1.1.02 150,00, D 4.1.01 150,00");
    EXPECT_EQ(Lancamento(b), u"C 1.1.02 40,00, D 4.1.01 40,00");
    EXPECT_EQ(Lancamento(semConta), QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr")).toInt(), 2);
    // the review was last asked for the row with nothing against the bank, and keeps no row
    EXPECT_EQ(LinhasEmTexto(janela.EdicaoContabilizacao->Linhas()), u"C 1.1.02 25,00");
    EXPECT_TRUE(janela.EdicaoContabilizacao->LancamentosGerados);
    EXPECT_EQ(janela.EdicaoContabilizacao->DataSetQuitacao, nullptr);

    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'O'"));
    ModuloDados->ReabrirParametrosEmpresa();
    const int c = ComCategoria(30), outra = Documento(20), depois = ComCategoria(10);
    TJanelaQuitacaoAutomatica obrigatoria(nullptr, {{QStringLiteral("DOCPAG"), c}, {QStringLiteral("DOCPAG"), outra}, {QStringLiteral("DOCPAG"), depois}},
                                          false, false);
    obrigatoria.edtCodCheque->setText(QStringLiteral("CH"));
    const TResultadoAutomatico s = obrigatoria.Executar();
    EXPECT_TRUE(s.Erro.contains(u"A contabilização da quitação é obrigatória")) << s.Erro.toStdString();
    EXPECT_EQ(s.Quitados, 1);
    EXPECT_EQ(Lancamento(c), u"C 1.1.02 30,00, D 4.1.01 30,00");
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(outra)).toString(), u"P");
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(depois)).toString(), u"P");
}

// The run's review builds a service note's entry with the taxes the settlement withholds, on
// their own account, as the save posts it: the reviewed lines hold to the engine's total.
TEST_F(RevisaoSemJanela, QuitacaoAutomaticaRevisaComOsTributosRetidos)
{
    Contabilidade("S");
    db::Connection &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("update PARFN set RetentorTributosContratacao = 'S', IRRFMin = 10, CatRetencaoTributosContratacao = '5.01'"));
    e.execute(QStringLiteral("update PEMPRESA set ForIRRF = 77, DocIRRF = 'DAR'"));
    e.execute(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('5.01', '2.1.05')"));
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("4.1.01"), QStringLiteral("2.1.05")});
    const int nota = ComCategoria(1000);
    e.execute(QStringLiteral("update DOCPAG set Tipo = 'Nota de serviço', CSLLRetida = 10, COFINSRetida = 30, PISRetido = 6.5 where NUMINT = %1").arg(nota));
    TJanelaQuitacaoAutomatica janela(nullptr, {{QStringLiteral("DOCPAG"), nota}}, false, false);
    ASSERT_NE(janela.EdicaoContabilizacao, nullptr);
    janela.rdbDiaUnico->setChecked(true);
    janela.edtDataQuitacao->setText(QStringLiteral("10/01/2027"));
    janela.edtCodCheque->setText(QStringLiteral("CH"));
    const TResultadoAutomatico r = janela.Executar();
    EXPECT_EQ(r.Erro, QString());
    EXPECT_EQ(r.Quitados, 1);
    EXPECT_EQ(Lancamento(nota), u"C 1.1.02 953,50, C 2.1.05 46,50, D 4.1.01 1.000,00");
    EXPECT_EQ(LinhasEmTexto(janela.EdicaoContabilizacao->Linhas()), Lancamento(nota));
}

// A 'Desconto' payable settled by the automatic or the single-entry window is the charge-back
// of a discounted receivable: its unseen review builds the charge-back's lines with the history
// of the receivable the bank took back, as the individual settlement's does.
TEST_F(RevisaoSemJanela, EstornoDeDescontoRevisadoComoEstorno)
{
    Contabilidade("S");
    db::Connection &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("update PEMPRESA set CtbHistoricoDescEstorno = 'Histórico'"));
    e.execute(QStringLiteral("update CONTA set CtbDescDup = '1.3.01' where CODCONTA = 1"));
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("4.1.01"), QStringLiteral("1.3.01")});
    ModuloDados->ReabrirParametrosEmpresa();
    e.execute(QStringLiteral("insert into DOCREC (Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAVENC, SITPGTO, CODCONTA) "
                             "values ('Comum', '001', '001', 'Duplicata descontada', 250, 250, '2026-12-18', 'S', '1')"));
    const int descontado = Valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    const auto estorno = [&] { return Documento(250, QStringLiteral("Tipo = 'Desconto', HISTORICO = 'Estorno', NUMDESC = %1").arg(descontado)); };
    const auto historicos = [&](int n) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select A02_HISTOR from LCBA2 where A02_NUMLCT in (select NUMLCT from LCBA2Hdr where ChaveDocpag = %1)").arg(n));
        d.open();
        QStringList h;
        for (d.first(); !d.eof(); d.next())
            h << d.field(0).asString().trimmed();
        return h.join(u'/');
    };
    const int a = estorno(), b = estorno();
    TJanelaQuitacaoAutomatica automatica(nullptr, {{QStringLiteral("DOCPAG"), a}}, false, false);
    automatica.edtCodCheque->setText(QStringLiteral("CH"));
    const TResultadoAutomatico r = automatica.Executar();
    EXPECT_EQ(r.Erro, QString());
    EXPECT_EQ(Lancamento(a), u"C 1.1.02 250,00, D 1.3.01 250,00");
    EXPECT_EQ(historicos(a), u"Duplicata descontada/Duplicata descontada");

    TQuitacaoLancamentoUnico unico(nullptr, {{QStringLiteral("DOCPAG"), b}});
    unico.edtCodDoc->setText(QStringLiteral("CH"));
    unico.btnOk->click();
    ASSERT_EQ(unico.result(), QDialog::Accepted) << presenter.texts().join(u'\n').toStdString();
    ASSERT_EQ(unico.Revisoes.size(), 1u);
    EXPECT_EQ(unico.Revisoes[0]->TipoContabilizacao, 4);
    EXPECT_EQ(Lancamento(b), u"C 1.1.02 250,00, D 1.3.01 250,00");
    EXPECT_EQ(historicos(b), u"Duplicata descontada/Duplicata descontada");
}

// Under one bank entry each row's entry is built by a review of its own, kept by the window and
// never shown; "Contabilizar" unticked settles the rows without entries and builds none. A
// posting that fails rolls every row back.
// A faulty history template met by every row's review and by the save is told once, in one box
// shown after the settlement's transaction, never from inside it.
TEST_F(RevisaoSemJanela, ErrosDoModeloUmaVezDepoisDaTransacao)
{
    Contabilidade("S");
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set CtbHistoricoQuiPG = 'Histórico +'"));
    ModuloDados->ReabrirParametrosEmpresa();
    const int a = ComCategoria(150), b = ComCategoria(40);
    QStringList erros;
    bool naTransacao = false;
    presenter.responder = [&](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.icon == ui::Icon::Error) {
            erros << m.text;
            naTransacao = naTransacao || ModuloDados->Empresa.inTransaction();
        }
        return std::nullopt;
    };
    TQuitacaoLancamentoUnico janela(nullptr, {{QStringLiteral("DOCPAG"), a}, {QStringLiteral("DOCPAG"), b}});
    ASSERT_FALSE(janela.FalhouCriacao);
    janela.edtCodDoc->setText(QStringLiteral("CH"));
    janela.btnOk->click();
    presenter.responder = nullptr;
    EXPECT_EQ(janela.result(), QDialog::Accepted) << presenter.texts().join(u'\n').toStdString();
    ASSERT_EQ(erros.size(), 1) << erros.join(u'\n').toStdString();
    EXPECT_TRUE(erros.front().contains(QStringLiteral("Histórico +"))) << erros.front().toStdString();
    EXPECT_FALSE(naTransacao);
}

TEST_F(RevisaoSemJanela, LancamentoUnicoLancaUmaRevisaoPorLinha)
{
    Contabilidade("S");
    const int a = ComCategoria(150), b = ComCategoria(40);
    TQuitacaoLancamentoUnico janela(nullptr, {{QStringLiteral("DOCPAG"), a}, {QStringLiteral("DOCPAG"), b}});
    ASSERT_FALSE(janela.FalhouCriacao);
    janela.edtCodDoc->setText(QStringLiteral("CH"));
    janela.btnOk->click();
    ASSERT_EQ(janela.result(), QDialog::Accepted) << presenter.texts().join(u'\n').toStdString();
    ASSERT_EQ(janela.Revisoes.size(), 2u);
    EXPECT_EQ(LinhasEmTexto(janela.Revisoes[0]->Linhas()), Lancamento(a));
    EXPECT_EQ(LinhasEmTexto(janela.Revisoes[1]->Linhas()), Lancamento(b));
    EXPECT_EQ(Lancamento(b), u"C 1.1.02 40,00, D 4.1.01 40,00");
    EXPECT_EQ(janela.Revisoes[0]->parent(), &janela);

    const int c = ComCategoria(30);
    TQuitacaoLancamentoUnico sem(nullptr, {{QStringLiteral("DOCPAG"), c}});
    sem.edtCodDoc->setText(QStringLiteral("CH"));
    sem.cbxContabilizar->setChecked(false);
    sem.btnOk->click();
    ASSERT_EQ(sem.result(), QDialog::Accepted) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(sem.Revisoes.empty());
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(c)).toString(), u"Q");
    EXPECT_EQ(Lancamento(c), QString());

    // Obligatory: the second row has nothing against the bank, so neither row is settled.
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'O'"));
    ModuloDados->ReabrirParametrosEmpresa();
    const int d = ComCategoria(30), semConta = Documento(20);
    TQuitacaoLancamentoUnico obrigatoria(nullptr, {{QStringLiteral("DOCPAG"), d}, {QStringLiteral("DOCPAG"), semConta}});
    obrigatoria.edtCodDoc->setText(QStringLiteral("CH"));
    obrigatoria.btnOk->click();
    EXPECT_NE(obrigatoria.result(), QDialog::Accepted);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(u"A contabilização da quitação é obrigatória"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'P' and NUMINT in (%1, %2)").arg(d).arg(semConta)).toInt(), 2);
    EXPECT_EQ(Lancamento(d), QString());
}
}

namespace {

// The selection's filters, each alone and the internal number over all of them: a filter left
// empty is no condition, and the branches and places are lists of codes.
TEST_F(JanelasDaQuitacao, SelecaoFiltraPorCadaCampo)
{
    db::Connection &e = ModuloDados->Empresa;
    const int a = Documento(100, QStringLiteral("FORNECEDOR = 10, CODDOC = 'NF', NUMDOC = 55, SERDOC = '1', FILIAL = '001', LOCAL = '001'"));
    const int b = Documento(200, QStringLiteral("FORNECEDOR = 20, CODDOC = 'DP', NUMDOC = 56, SERDOC = '2', FILIAL = '002', LOCAL = '007', "
                                                "DATAVENC = '2026-12-01'"));
    const int c = Documento(300, QStringLiteral("FORNECEDOR = 20, CODDOC = 'NF', NUMDOC = 57, SERDOC = '1', FILIAL = '003', LOCAL = '008', "
                                                "DATAVENC = '2027-01-05'"));
    e.execute(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, '2026-12-18', 40, 'P')").arg(b));
    TMontarQuitacao janela(nullptr, nullptr);
    const QByteArray numintDeA = QByteArray::number(a);
    struct Caso {
        const char *nome;
        const char *inicio, *fim, *numero, *numint, *coddoc, *numdoc, *serdoc, *filial, *local;
        QStringList achados; // N° Interno/Valor
    };
    const auto achado = [](int n, const char *v) { return QStringLiteral("%1/%2").arg(n).arg(QString::fromLatin1(v)); };
    const Caso casos[] = {
        {"período aberto", "", "", "", "", "", "", "", "", "", {achado(a, "100,00"), achado(b, "200,00"), achado(b, "40,00"), achado(c, "300,00")}},
        {"período fechado", "10/12/2026", "31/12/2026", "", "", "", "", "", "", "", {achado(a, "100,00"), achado(b, "40,00")}},
        {"fornecedor", "", "", "20", "", "", "", "", "", "", {achado(b, "200,00"), achado(b, "40,00"), achado(c, "300,00")}},
        {"código e série", "", "", "", "", "NF", "", "1", "", "", {achado(a, "100,00"), achado(c, "300,00")}},
        {"número", "", "", "", "", "", "57", "", "", "", {achado(c, "300,00")}},
        {"filiais", "", "", "", "", "", "", "", "001; 003", "", {achado(a, "100,00"), achado(c, "300,00")}},
        {"locais", "", "", "", "", "", "", "", "", "007", {achado(b, "200,00"), achado(b, "40,00")}},
        {"número interno acima de tudo", "01/01/2030", "", "99", numintDeA.constData(), "XX", "1", "9", "999", "999",
         {achado(a, "100,00")}},
    };
    janela.rdgPeriodo->setChecked(true);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const std::pair<QLineEdit *, const char *> campos[] = {{janela.edtDataini, k.inicio}, {janela.edtDatafim, k.fim}, {janela.edtNumero, k.numero},
                                                               {janela.edtNumint, k.numint},  {janela.edtCoddoc, k.coddoc}, {janela.edtNumdoc, k.numdoc},
                                                               {janela.edtSerdoc, k.serdoc},  {janela.edtFilial, k.filial}, {janela.edtLocal, k.local}};
        for (const auto &[campo, texto] : campos)
            campo->setText(QString::fromLatin1(texto));
        janela.Pesquisar();
        QStringList achados;
        for (int i = 0; i < janela.lstDocs->topLevelItemCount(); ++i)
            achados << janela.lstDocs->topLevelItem(i)->text(1) + u'/' + janela.lstDocs->topLevelItem(i)->text(4);
        achados.sort();
        QStringList esperados = k.achados;
        esperados.sort();
        EXPECT_EQ(achados, esperados);
    }
    EXPECT_FALSE(janela.edtFilial->isEnabled());
}

// The list holds only what may be paid: under payment authorisation the authorised settlements
// (an invoice's document when all its destinations are), under instalment authorisation the
// authorised rows, and always only the operator's permitted places.
TEST_F(JanelasDaQuitacao, SelecaoSoListaOAutorizadoEOsLocaisDoOperador)
{
    db::Connection &e = ModuloDados->Empresa;
    const int a = Documento(100, QStringLiteral("SITAUTQUI = 'S', SITAUT = 'S', LOCAL = '007'"));
    const int b = Documento(200, QStringLiteral("SITAUTQUI = 'N', SITAUT = 'S'"));
    const int c = Documento(300, QStringLiteral("FATURA = 5, SITAUT = 'N'"));
    e.execute(QStringLiteral("insert into DOCPAGOF (NUMINT, FATURA, SITAUTQUI) values (%1, 5, 'S')").arg(c));
    e.execute(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, SITAUT) values (%1, '2026-12-18', 40, 'P', 'S')").arg(c));
    e.execute(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, SITAUT) values (%1, '2026-12-18', 50, 'P', 'N')").arg(a));
    const auto achado = [](int n, const char *v) { return QStringLiteral("%1/%2").arg(n).arg(QString::fromLatin1(v)); };
    struct Caso {
        const char *nome;
        const char *parametros;
        bool locaisDoOperador;
        QStringList achados;
    };
    const Caso casos[] = {
        {"sem autorização", "UsarAutorizacaoPgto='N', UsarAutorizacaoParcelas='N'", false,
         {achado(a, "100,00"), achado(a, "50,00"), achado(b, "200,00"), achado(c, "300,00"), achado(c, "40,00")}},
        {"autorização da quitação", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='N'", false,
         {achado(a, "100,00"), achado(a, "50,00"), achado(c, "300,00"), achado(c, "40,00")}},
        {"autorização das parcelas", "UsarAutorizacaoPgto='N', UsarAutorizacaoParcelas='S'", false,
         {achado(a, "100,00"), achado(b, "200,00"), achado(c, "40,00")}},
        {"as duas", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='S'", false, {achado(a, "100,00"), achado(c, "40,00")}},
        {"locais do operador", "UsarAutorizacaoPgto='N', UsarAutorizacaoParcelas='N'", true, {achado(a, "100,00"), achado(a, "50,00")}},
    };
    const QString operador = ModuloDados->ObterNomeOperador().trimmed();
    const int numero = Valor(QStringLiteral("select NUMERO from OPERADOR where NOME = '%1'").arg(operador)).toInt();
    e.execute(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) values (%1, '007')").arg(numero));
    TMontarQuitacao janela(nullptr, nullptr);
    janela.rdgPeriodo->setChecked(true);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        e.execute(QStringLiteral("update PEMPRESA set %1").arg(QString::fromLatin1(k.parametros)));
        e.execute(QStringLiteral("update OPERADOR set [Acesso livre a locais] = '%1' where NOME = '%2'").arg(k.locaisDoOperador ? QStringLiteral("N") : QStringLiteral("S"), operador));
        DefinirUsarCentroCustoPorOperador(k.locaisDoOperador);
        janela.Pesquisar();
        QStringList achados;
        for (int i = 0; i < janela.lstDocs->topLevelItemCount(); ++i)
            achados << janela.lstDocs->topLevelItem(i)->text(1) + u'/' + janela.lstDocs->topLevelItem(i)->text(4);
        achados.sort();
        QStringList esperados = k.achados;
        esperados.sort();
        EXPECT_EQ(achados, esperados);
    }
    // The internal number does not lift the operator's places.
    janela.edtNumint->setText(QString::number(b));
    janela.Pesquisar();
    EXPECT_EQ(janela.lstDocs->topLevelItemCount(), 0);
    DefinirUsarCentroCustoPorOperador(std::nullopt);
}

// A payable's federal taxes: four fixed lines, the three taxes together then each apart, under
// "Tributo", "Valor", "Vencimento" and "Categoria". The values are the settlement's and never
// typed; only the proposed payables open; apart, a tax's due date and category follow its value.
// The operator changes due date and category, the total follows the values, what cannot be
// written is refused; Enter moves to the next control and closes nothing.
TEST_F(JanelasDaQuitacao, DialogoDosTributosFederaisEditaAsDespesas)
{
    using D = TPedeDadosTributosFederais;
    const auto abertas = [](const D &d) {
        QString s;
        for (int i = 0; i < 4; ++i)
            s += QStringLiteral("%1%2%3 ").arg(int(d.edtValorDespesa[size_t(i)]->isEnabled())).arg(int(d.edtVencimentoDespesa[size_t(i)]->isEnabled()))
                     .arg(int(d.edtCategoriaDespesa[size_t(i)]->isEnabled()));
        return s.trimmed();
    };
    {
        const std::vector<TDespesaDeRetencao> juntas{{QString::fromUtf8("RetençãoCSLL_COFINS_PIS"), 46.5, QDate(2027, 2, 19), QStringLiteral("5.01")}};
        D dialogo(nullptr, false, {10, 30, 6.5}, 1000, juntas);
        EXPECT_EQ(dialogo.windowTitle(), u"Tributos federais");
        EXPECT_EQ(dialogo.lblBaseTF->parentWidget(), dialogo.pnlContratacao);
        EXPECT_EQ(dialogo.lblValorBaseTF->text(), u"1.000,00");
        EXPECT_EQ(dialogo.edtValorDespesa[D::LinhaTF]->objectName(), u"edtValorTF");
        EXPECT_EQ(dialogo.edtVencimentoDespesa[D::LinhaPIS]->objectName(), u"edtVencimentoPIS");
        EXPECT_EQ(abertas(dialogo), u"011 000 000 000");
        EXPECT_EQ(dialogo.lblTotalContratacao->text(), u"46,50");
        ASSERT_EQ(dialogo.Despesas().size(), 1u);
    }
    const std::vector<TDespesaDeRetencao> propostas{{QString::fromUtf8("RetençãoCOFINS"), 30, QDate(2027, 2, 19), QStringLiteral("5.03")},
                                                   {QString::fromUtf8("RetençãoPIS"), 6.5, QDate(2027, 2, 19), QStringLiteral("5.04")}};
    D dialogo(nullptr, false, {0, 30, 6.5}, 1000, propostas);
    EXPECT_FALSE(dialogo.pnlVenda->isVisibleTo(&dialogo));
    EXPECT_TRUE(dialogo.pnlContratacao->isVisibleTo(&dialogo));
    EXPECT_EQ(abertas(dialogo), u"000 000 011 011");
    EXPECT_EQ(dialogo.lblTotalContratacao->text(), u"36,50");
    QStringList rotulos;
    for (QLabel *l : dialogo.pnlContratacao->findChildren<QLabel *>())
        if (l != dialogo.lblBaseTF && l != dialogo.lblValorBaseTF && l != dialogo.lblTotalContratacao)
            rotulos << l->text();
    EXPECT_EQ(rotulos, (QStringList{"Tributo", "Valor", "Vencimento", "Categoria", "CSLL / COFINS / PIS:", "CSLL:", "COFINS:", "PIS:",
                                    "Total a recolher:"}));
    // typed or not, the value box keeps the settlement's figure
    dialogo.edtValorDespesa[D::LinhaCOFINS]->setFocus();
    QTest::keyClicks(dialogo.edtValorDespesa[D::LinhaCOFINS], QStringLiteral("9"));
    EXPECT_EQ(dialogo.edtValorDespesa[D::LinhaCOFINS]->text(), u"30,00");
    EXPECT_TRUE(dialogo.edtValorDespesa[D::LinhaCOFINS]->isReadOnly());
    // the follow rule, for a value the settlement gives as 0 and then as 25
    dialogo.edtValorDespesa[D::LinhaCOFINS]->setText(QStringLiteral("0,00"));
    EXPECT_EQ(abertas(dialogo), u"000 000 000 011");
    EXPECT_EQ(dialogo.lblTotalContratacao->text(), u"6,50");
    dialogo.edtValorDespesa[D::LinhaCOFINS]->setText(QStringLiteral("25,00"));
    EXPECT_EQ(abertas(dialogo), u"000 000 011 011");
    EXPECT_EQ(dialogo.lblTotalContratacao->text(), u"31,50");
    dialogo.edtVencimentoDespesa[D::LinhaPIS]->setText(QStringLiteral("18/02/2027"));
    dialogo.edtCategoriaDespesa[D::LinhaPIS]->setText(QStringLiteral("5.99"));
    const std::vector<TDespesaDeRetencao> d = dialogo.Despesas();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(QStringLiteral("%1/%2/%3/%4").arg(d[0].Tipo).arg(d[0].Valor).arg(d[0].Vencimento.toString(Qt::ISODate), d[0].Categoria),
              QString::fromUtf8("RetençãoCOFINS/25/2027-02-19/5.03"));
    EXPECT_EQ(QStringLiteral("%1/%2/%3/%4").arg(d[1].Tipo).arg(d[1].Valor).arg(d[1].Vencimento.toString(Qt::ISODate), d[1].Categoria),
              QString::fromUtf8("RetençãoPIS/6.5/2027-02-18/5.99"));
    const struct {
        int campo; // 0 value, 1 due date, 2 category
        const char *texto;
        const char *erro;
    } recusas[] = {
        {0, "-1,00", "Os tributos federais retidos não podem ser negativos"},
        {1, "31/02/2027", "Data inválida: 31/02/2027"},
        {2, "", "A categoria da despesa RetençãoCOFINS deve ser informada"},
    };
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.texto);
        QLineEdit *campos[] = {dialogo.edtValorDespesa[D::LinhaCOFINS], dialogo.edtVencimentoDespesa[D::LinhaCOFINS],
                               dialogo.edtCategoriaDespesa[D::LinhaCOFINS]};
        const QString antes = campos[r.campo]->text();
        campos[r.campo]->setText(QString::fromUtf8(r.texto));
        QString erro;
        try {
            dialogo.Despesas();
        } catch (const EErro &e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(erro, QString::fromUtf8(r.erro));
        campos[r.campo]->setText(antes);
    }
}

// Beside each payable's category code its name, chosen from the categories or left blank, the
// two kept in step and shut with the row.
TEST_F(JanelasDaQuitacao, CategoriasDosTributosFederaisPeloNome)
{
    using D = TPedeDadosTributosFederais;
    ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('5.03', 'COFINS a recolher'), "
                                                "('5.04', 'PIS a recolher')"));
    const std::vector<TDespesaDeRetencao> propostas{{QString::fromUtf8("RetençãoCOFINS"), 30, QDate(2027, 2, 19), QStringLiteral("5.03")},
                                                   {QString::fromUtf8("RetençãoPIS"), 6.5, QDate(2027, 2, 19), QString()}};
    D dialogo(nullptr, false, {0, 30, 6.5}, 1000, propostas);
    QComboBox *cofins = dialogo.cbxCategoriaDespesa[D::LinhaCOFINS];
    QComboBox *pis = dialogo.cbxCategoriaDespesa[D::LinhaPIS];
    ASSERT_NE(cofins, nullptr);
    EXPECT_EQ(cofins->objectName(), u"cbxCategoriaCOFINS");
    EXPECT_EQ(cofins->currentText(), u"COFINS a recolher");
    EXPECT_EQ(pis->currentText(), QString()) << "none chosen yet";
    EXPECT_FALSE(dialogo.cbxCategoriaDespesa[D::LinhaTF]->isEnabled());
    EXPECT_TRUE(pis->isEnabled());
    const int i = pis->findText(QStringLiteral("PIS a recolher"));
    ASSERT_GT(i, 0);
    pis->setCurrentIndex(i);
    emit pis->activated(i);
    EXPECT_EQ(dialogo.edtCategoriaDespesa[D::LinhaPIS]->text(), u"5.04");
    dialogo.edtCategoriaDespesa[D::LinhaCOFINS]->setText(QStringLiteral("5.04"));
    EXPECT_EQ(cofins->currentText(), u"PIS a recolher");
    EXPECT_EQ(dialogo.Despesas().at(1).Categoria, u"5.04");
}

// The category picked in the categories' lookup comes back as the row's code and its name
// follows; the code and its combo offer the lookup and the categories' editor; the dialog is
// fixed in size.
TEST_F(JanelasDaQuitacao, CategoriaDosTributosFederaisPelaPesquisa)
{
    using D = TPedeDadosTributosFederais;
    ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('5.03', 'COFINS a recolher'), "
                                                "('5.04', 'PIS a recolher')"));
    const std::vector<TDespesaDeRetencao> propostas{{QString::fromUtf8("RetençãoPIS"), 6.5, QDate(2027, 2, 19), QString()}};
    D dialogo(nullptr, false, {0, 0, 6.5}, 1000, propostas);
    dialogo.show();
    auto *codigo = qobject_cast<TEdicao *>(dialogo.edtCategoriaDespesa[D::LinhaPIS]);
    ASSERT_NE(codigo, nullptr);
    ASSERT_NE(codigo->PopupMenu(), nullptr);
    QStringList itens;
    for (QAction *a : codigo->PopupMenu()->actions())
        if (!a->isSeparator())
            itens << a->text();
    EXPECT_TRUE(itens.contains(QStringLiteral("Pesquisar"))) << itens.join(u',').toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("Novo registro..."))) << itens.join(u',').toStdString();
    EXPECT_EQ(dialogo.cbxCategoriaDespesa[D::LinhaPIS]->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(dialogo.minimumSize(), dialogo.maximumSize());

    // the lookup opens modally over the dialog, the row is chosen, OK
    bool escolhida = false;
    QTimer::singleShot(0, [&escolhida] {
        auto *pesquisa = qobject_cast<TConsultaTabela *>(QApplication::activeModalWidget());
        if (!pesquisa || !pesquisa->ptrPesquisa)
            return;
        escolhida = pesquisa->ptrPesquisa->locate(QStringLiteral("CONTAEV"), QStringLiteral("5.04"));
        pesquisa->EscolherRegistro();
    });
    // (with no main menu here the popup's item is off, as for an operator without the menu)
    codigo->ConsultarTabela();
    EXPECT_TRUE(escolhida);
    EXPECT_EQ(codigo->text().trimmed(), u"5.04");
    EXPECT_EQ(dialogo.cbxCategoriaDespesa[D::LinhaPIS]->currentText(), u"PIS a recolher");
}

// The receivable side: "Tributo" and "Valor" over "CSLL:", "COFINS:" and "PIS:"; Enter in a box
// goes to the next one and leaves the dialog open.
TEST_F(JanelasDaQuitacao, DialogoDosTributosFederaisDoRecebimento)
{
    TPedeDadosTributosFederais dialogo(nullptr, true, {10, 30, 6.5}, 1000);
    QStringList rotulos;
    for (QLabel *l : dialogo.pnlVenda->findChildren<QLabel *>())
        if (l != dialogo.lblBaseTF && l != dialogo.lblValorBaseTF)
            rotulos << l->text();
    EXPECT_EQ(rotulos, (QStringList{"Tributo", "Valor", "CSLL:", "COFINS:", "PIS:"}));
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    dialogo.edtValorCSLLVenda->setFocus();
    QTest::keyClick(dialogo.edtValorCSLLVenda, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialogo.edtValorCOFINSVenda);
    QTest::keyClick(dialogo.edtValorCOFINSVenda, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), dialogo.edtValorPISVenda);
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), 0);
}

// The party's number, name and CGC/CPF move together as the operator types in any of them, and
// the document kind chosen in the list fills the code.
TEST_F(JanelasDaQuitacao, SelecaoAchaOCadastroEOTipoDeDocumento)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (10, 'Fornecedor Dez', '11222333000181'), "
                                              "(102, 'Cento e Dois', '99888777000166'), (30, 'Inativo', '1'), (40, 'Sem documento', null)"));
    ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set Inativo = 'S' where NUMCAD = 30"));
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC) values ('NF', 'Nota fiscal'), ('DP', 'Duplicata')"));
    TMontarQuitacao janela(nullptr, nullptr);
    const auto caixas = [&] { return QStringList{janela.edtNumero->text(), janela.edtNome->text(), janela.edtCGCCPF->text()}.join(u'|'); };
    QTest::keyClicks(janela.edtNumero, QStringLiteral("10"));
    EXPECT_EQ(caixas(), u"10|Fornecedor Dez|11222333000181");
    QTest::keyClicks(janela.edtNumero, QStringLiteral("2"));
    EXPECT_EQ(caixas(), u"102|Cento e Dois|99888777000166");
    QTest::keyClicks(janela.edtNumero, QStringLiteral("9"));
    EXPECT_EQ(caixas(), u"1029||");
    janela.edtNumero->clear();
    QTest::keyClicks(janela.edtCGCCPF, QStringLiteral("11222333000181"));
    EXPECT_EQ(caixas(), u"10|Fornecedor Dez|11222333000181");
    janela.edtNome->clear();
    QTest::keyClicks(janela.edtNome, QStringLiteral("Sem documento"));
    EXPECT_EQ(caixas(), u"40|Sem documento|");
    // An inactive party is not found.
    janela.edtNumero->clear();
    QTest::keyClicks(janela.edtNumero, QStringLiteral("30"));
    EXPECT_EQ(caixas(), u"30||");
    // Emptied, a box empties the others.
    QTest::keyClick(janela.edtNumero, Qt::Key_Backspace);
    QTest::keyClick(janela.edtNumero, Qt::Key_Backspace);
    EXPECT_EQ(caixas(), u"||");

    const int duplicata = janela.cbxCoddoc->findText(QStringLiteral("Duplicata"));
    ASSERT_GT(duplicata, 0);
    janela.cbxCoddoc->setCurrentIndex(duplicata);
    emit janela.cbxCoddoc->activated(duplicata);
    EXPECT_EQ(janela.edtCoddoc->text(), u"DP");
    janela.edtCoddoc->setText(QStringLiteral("NF"));
    EXPECT_EQ(janela.cbxCoddoc->currentText(), u"Nota fiscal");
}

// The reversal selection filters the settled rows by settlement period (open at either end),
// party, document code, number and series and internal number, always within the operator's
// permitted places; an instalment goes by its document's party.
TEST_F(JanelasDaQuitacao, EstornoFiltraPorCadaCampoENosLocaisDoOperador)
{
    db::Connection &e = ModuloDados->Empresa;
    const QString quitado = QStringLiteral("SITPGTO = 'Q', DATAPGTO = '%1', ");
    const int a = Documento(100, quitado.arg(u"2026-12-10") + QStringLiteral("FORNECEDOR = 10, CODDOC = 'NF', NUMDOC = 55, SERDOC = '1', LOCAL = '007'"));
    const int b = Documento(200, quitado.arg(u"2026-11-02") + QStringLiteral("FORNECEDOR = 20, CODDOC = 'DP', NUMDOC = 56, SERDOC = '2'"));
    e.execute(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, DATAPGTO, CODDOC, NUMDOC, SERDOC) "
                             "values (%1, '2026-12-18', 40, 'Q', '2026-12-15', 'DP', 9, '3')").arg(b));
    const auto achado = [](int n, const char *v) { return QStringLiteral("%1/%2").arg(n).arg(QString::fromLatin1(v)); };
    const QByteArray numintDeB = QByteArray::number(b);
    struct Caso {
        const char *nome;
        const char *inicio, *fim, *numero, *numint, *coddoc, *numdoc, *serdoc;
        bool locaisDoOperador;
        QStringList achados;
    };
    const Caso casos[] = {
        {"período aberto", "", "", "", "", "", "", "", false, {achado(a, "100,00"), achado(b, "200,00"), achado(b, "40,00")}},
        {"desde dezembro", "01/12/2026", "", "", "", "", "", "", false, {achado(a, "100,00"), achado(b, "40,00")}},
        {"até novembro", "", "30/11/2026", "", "", "", "", "", false, {achado(b, "200,00")}},
        {"fornecedor, a parcela pelo documento", "", "", "20", "", "", "", "", false, {achado(b, "200,00"), achado(b, "40,00")}},
        {"código e série", "", "", "", "", "DP", "", "3", false, {achado(b, "40,00")}},
        {"número", "", "", "", "", "", "55", "", false, {achado(a, "100,00")}},
        {"número interno", "", "", "", numintDeB.constData(), "", "", "", false, {achado(b, "200,00"), achado(b, "40,00")}},
        {"locais do operador", "", "", "", "", "", "", "", true, {achado(a, "100,00")}},
    };
    const QString operador = ModuloDados->ObterNomeOperador().trimmed();
    const int numero = Valor(QStringLiteral("select NUMERO from OPERADOR where NOME = '%1'").arg(operador)).toInt();
    e.execute(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) values (%1, '007')").arg(numero));
    TMontarEstornoQuitacao janela(nullptr, nullptr);
    janela.rdgPeriodo->setChecked(true);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        e.execute(QStringLiteral("update OPERADOR set [Acesso livre a locais] = '%1' where NOME = '%2'")
                      .arg(k.locaisDoOperador ? QStringLiteral("N") : QStringLiteral("S"), operador));
        DefinirUsarCentroCustoPorOperador(k.locaisDoOperador);
        const std::pair<QLineEdit *, const char *> campos[] = {{janela.edtDataini, k.inicio}, {janela.edtDatafim, k.fim}, {janela.edtNumero, k.numero},
                                                               {janela.edtNumint, k.numint},  {janela.edtCoddoc, k.coddoc}, {janela.edtNumdoc, k.numdoc},
                                                               {janela.edtSerdoc, k.serdoc}};
        for (const auto &[campo, texto] : campos)
            campo->setText(QString::fromLatin1(texto));
        janela.Pesquisar();
        QStringList achados;
        for (int i = 0; i < janela.lstDocs->topLevelItemCount(); ++i)
            achados << janela.lstDocs->topLevelItem(i)->text(1) + u'/' + janela.lstDocs->topLevelItem(i)->text(5);
        achados.sort();
        QStringList esperados = k.achados;
        esperados.sort();
        EXPECT_EQ(achados, esperados);
    }
    DefinirUsarCentroCustoPorOperador(std::nullopt);
    EXPECT_FALSE(janela.edtCoddoc->isEnabled() && !janela.edtNumint->text().isEmpty());
}

TEST_F(JanelasDaQuitacao, EstornoDeChequeListaOsEmitidosNaoConciliados)
{
    for (const char *linha : {"'000123', 5, 100, 'N'", "'000123', 5, 50, null", "'A-77', 0, 30, 'N'", "'000200', 0, 20, 'S'"})
        ModuloDados->Empresa.execute(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, HISTORICO, DATAEMI, NUMDOC, NUMCHQ, VALOR, TICADO) "
                                                    "values ('2026-12-18', '1', 'CH', 'S', 'Fornecedores', '2026-12-18', %1)")
                                         .arg(QString::fromLatin1(linha)));
    TMontarEstorno janela(nullptr, nullptr);
    // The issue date, account and cheque type filter; an empty period end is no condition.
    struct Filtro {
        const char *nome;
        QRadioButton *data;
        const char *dia, *inicio, *conta, *documento;
        int achados;
    };
    const Filtro filtros[] = {
        {"hoje, outra data", janela.rdbHoje, "", "", "", "", 0},
        {"no dia", janela.rdbEscolherData, "18/12/2026", "", "", "", 2},
        {"no dia seguinte", janela.rdbEscolherData, "19/12/2026", "", "", "", 0},
        {"período sem fim", janela.rdbPeriodo, "", "18/12/2026", "", "", 2},
        {"outra conta", janela.rdbPeriodo, "", "", "2", "", 0},
        {"outro tipo", janela.rdbPeriodo, "", "", "1", "DP", 0},
        {"conta e tipo", janela.rdbPeriodo, "", "", "1", "CH", 2},
    };
    for (const Filtro &f : filtros) {
        SCOPED_TRACE(f.nome);
        f.data->setChecked(true);
        janela.DBDataEmi->setText(QString::fromLatin1(f.dia));
        janela.DBDataini->setText(QString::fromLatin1(f.inicio));
        janela.edtConta->setText(QString::fromLatin1(f.conta));
        janela.edtDoc->setText(QString::fromLatin1(f.documento));
        janela.Pesquisar();
        EXPECT_EQ(janela.lstDocs->topLevelItemCount(), f.achados) << janela.lblSituacao->text().toStdString();
    }
    ASSERT_EQ(janela.lstDocs->topLevelItemCount(), 2) << janela.lblSituacao->text().toStdString();
    QStringList achados;
    for (int i = 0; i < janela.lstDocs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = janela.lstDocs->topLevelItem(i);
        achados << item->text(4) + u'/' + item->text(5) + u'/' + item->text(7) + u'/' + item->text(0);
    }
    achados.sort();
    EXPECT_EQ(achados, QStringList({"000123/150,00/5/Fornecedores e outros", "A-77/30,00//Fornecedores"}));

    // Typed, the number finds its cheque alone, whatever the other filters say.
    janela.rdbHoje->setChecked(true);
    janela.edtConta->setText(QStringLiteral("9"));
    janela.DBNumDoc->setText(QStringLiteral("A-77"));
    EXPECT_FALSE(janela.edtConta->isEnabled());
    janela.Pesquisar();
    ASSERT_EQ(janela.lstDocs->topLevelItemCount(), 1);

    TConfirmaEstorno ultimo(nullptr, 0, {5, 0});
    EXPECT_EQ(ultimo.findChildren<QPushButton *>().size(), 3);
    EXPECT_TRUE(ultimo.lblPergunta->text().startsWith(u"Você está estornando a emissão do cheque nº 000123 no valor de R$ 150,00 vinculado ao agrupamento nº 5"));
    TConfirmaEstorno comMais(nullptr, 2, {5, 0});
    EXPECT_EQ(comMais.findChildren<QPushButton *>().size(), 5);
}

}
