// The CIAP apuração editor on a real company database: the displays worked out from the totals
// shown, the exits' check on insert, save and close, and "&Calcular Apuração" enabled only on a
// stored apuração shown unchanged, filling its totals and the time of the calculation.
#include "fiscal/apuracao/EdicaoApuracaoCIAPEFD.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "database/procedures/Numeracao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace apuracao_ciap_editor_teste {

const char *const kMensagem = "O valor das Saídas tributadas/exportações deve ser menor ou igual que o valor do Total das saídas";

class ApuracaoCIAPNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('01', 'Loja', 'MG')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS) values "
                 "(51, 'Venda', 'S', 8, '001', '01', '2026-03-02 00:00:00', '2026-03-02 00:00:00', 600, 600, 'P', 'NF', 51, '1', '5102'), "
                 "(52, 'Venda', 'S', 8, '001', '01', '2026-03-03 00:00:00', '2026-03-03 00:00:00', 400, 400, 'P', 'NF', 52, '1', '5405')",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, QTDE, VALOR, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS) values "
                 "(51, 1, 1, 600, 18, 500, 90, '5102', '00'), (52, 2, 1, 400, 0, 0, 0, '5405', '60')",
                 "insert into BENS (NUMBEM, LOCAL, Tipo_CIAP, DataEntradaCIAP, NR_PARC, ParcelasApuradas, [DataÚltimaApuração]) values "
                 "(40, '001', 'B', '2025-01-10 00:00:00', 48, 15, '2026-02-01 00:00:00')",
                 "insert into DocEntradaCIAP (Bem, ItemSequencial, ICMS_OP, ICMS_ST, ICMS_FRT, ICMS_DIF) values (40, 1, 1800, 0, 120, 0)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    static void Nova(TEdicaoApuracaoCIAPEFD &e, double tributadas, double total)
    {
        e.btnIncluirClick();
        e.TabelaEdicao.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("01"));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataInicial")).setValue(QDateTime(QDate(2026, 3, 1), QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("DataFinal")).setValue(QDateTime(QDate(2026, 3, 31), QTime()));
        e.TabelaEdicao.fieldByName(QStringLiteral("VL_TRIB_EXP")).setValue(tributadas);
        e.TabelaEdicao.fieldByName(QStringLiteral("VL_TOTAL")).setValue(total);
    }
    QString Mostrado() const { return presenter.texts().join(u'\n'); }
};

TEST_F(ApuracaoCIAPNoBanco, ExibicoesEVerificacaoDasSaidas)
{
    TEdicaoApuracaoCIAPEFD e;
    EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Apuração do CIAP - EFD - Registro G110"));
    EXPECT_TRUE(e.edtIndice->text().isEmpty());
    EXPECT_EQ(e.lblUltimoCalculo->text(), QString::fromUtf8("não realizado"));
    EXPECT_FALSE(e.btnCalcularApuracao->isEnabled());

    // a new apuração is refused with the exits above the total too
    Nova(e, 1200, 1000);
    EXPECT_FALSE(e.btnSalvarApuracaoClick());
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8(kMensagem))) << Mostrado().toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [ApuraçãoCIAPEFD]")).toInt(), 0);
    e.TabelaEdicao.fieldByName(QStringLiteral("VL_TRIB_EXP")).setValue(850);
    e.TabelaEdicao.fieldByName(QStringLiteral("SOM_PARC")).setValue(123.45);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    EXPECT_EQ(e.edtIndice->text(), QStringLiteral("0,8500"));
    EXPECT_EQ(e.edtICMSApropriar->text(), QStringLiteral("104,93"));
    EXPECT_EQ(e.lblUltimoCalculo->text(), QString::fromUtf8("não realizado"));
    EXPECT_TRUE(e.btnCalcularApuracao->isEnabled());

    // the displays follow the totals typed; the calculation waits for them to be saved
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("VL_TOTAL")).setValue(0.0000004);
    EXPECT_EQ(e.edtIndice->text(), QStringLiteral("0,0000"));
    EXPECT_EQ(e.edtICMSApropriar->text(), QStringLiteral("0,00"));
    e.TabelaEdicao.fieldByName(QStringLiteral("VL_TOTAL")).setValue(1000000);
    e.TabelaEdicao.fieldByName(QStringLiteral("VL_TRIB_EXP")).setValue(1000000);
    EXPECT_EQ(e.edtIndice->text(), QStringLiteral("1,0000"));
    e.AtualizarControles();
    EXPECT_FALSE(e.btnCalcularApuracao->isEnabled());

    // an edit with the exits above the total is not saved, and the window does not close on it
    e.TabelaEdicao.fieldByName(QStringLiteral("VL_TRIB_EXP")).setValue(1000001);
    presenter.shown.clear();
    EXPECT_FALSE(e.btnSalvarApuracaoClick());
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8(kMensagem))) << Mostrado().toStdString();
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select VL_TRIB_EXP from [ApuraçãoCIAPEFD]")).toDouble(), 850);
}

TEST_F(ApuracaoCIAPNoBanco, FecharComSaidasAcimaDoTotalFicaAberta)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into [ApuraçãoCIAPEFD] ([NumApuração], Filial, DataInicial, DataFinal, VL_TRIB_EXP, VL_TOTAL) "
                                                   "values (7, '01', '2026-03-01 00:00:00', '2026-03-31 00:00:00', 900, 800)"));
    TEdicaoApuracaoCIAPEFD e;
    e.DefinirTextoDaChave(QStringLiteral("7"));
    e.BuscarRegistroDaChave();
    ASSERT_EQ(e.TabelaEdicao.fieldByName(QString::fromUtf8("NumApuração")).asInteger(), 7);
    e.show();
    EXPECT_FALSE(e.close());
    EXPECT_TRUE(Mostrado().contains(QString::fromUtf8(kMensagem))) << Mostrado().toStdString();
    EXPECT_TRUE(e.isVisible());
    ModuloDados->Empresa.execute(QString::fromUtf8("update [ApuraçãoCIAPEFD] set VL_TOTAL = 900"));
    e.TabelaEdicao.refresh();
    EXPECT_TRUE(e.close());
}

TEST_F(ApuracaoCIAPNoBanco, CalcularPreencheOsTotais)
{
    TEdicaoApuracaoCIAPEFD e;
    Nova(e, 0, 0);
    ASSERT_TRUE(e.btnSalvarApuracaoClick()) << Mostrado().toStdString();
    ASSERT_TRUE(e.btnCalcularApuracao->isEnabled());
    {
        // the menu item's right is asked again: withdrawn, nothing is calculated
        struct SemDireito : TJanelaPrincipal {
            bool ItemLiberado(const QString &) const override { return false; }
            QString ObterSistemaSelecionado() const override { return {}; }
            void SelecionarSistemaPorCodigo(const QString &) override {}
            bool ManutencaoIntegrada() const override { return true; }
        } operador;
        DefinirJanelaPrincipal(&operador);
        e.btnCalcularApuracao->click();
        DefinirJanelaPrincipal(nullptr);
        EXPECT_TRUE(Mostrado().contains(QString::fromUtf8("Você não tem permissão para calcular esta apuração."))) << Mostrado().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select ParcelasApuradas from BENS where NUMBEM = 40")).toInt(), 15);
    }
    e.btnCalcularApuracao->click();
    EXPECT_DOUBLE_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("SALDO_IN_ICMS")).asFloat(), 1920);
    EXPECT_DOUBLE_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("SOM_PARC")).asFloat(), 40);
    EXPECT_DOUBLE_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("VL_TRIB_EXP")).asFloat(), 900);
    EXPECT_DOUBLE_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("VL_TOTAL")).asFloat(), 1000);
    EXPECT_EQ(e.edtIndice->text(), QStringLiteral("0,9000"));
    EXPECT_EQ(e.edtICMSApropriar->text(), QStringLiteral("36,00"));
    EXPECT_NE(e.lblUltimoCalculo->text(), QString::fromUtf8("não realizado"));
    EXPECT_FALSE(Valor(QString::fromUtf8("select [ÚltimaAtualização] from [ApuraçãoCIAPEFD]")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select ParcelasApuradas from BENS where NUMBEM = 40")).toInt(), 16);
    // again: the parcel stays counted once
    e.btnCalcularApuracao->click();
    EXPECT_EQ(Valor(QStringLiteral("select ParcelasApuradas from BENS where NUMBEM = 40")).toInt(), 16);
}

// Each total's caption shows the rows behind it, over the branch and period shown.
TEST_F(ApuracaoCIAPNoBanco, DemonstrativosDosTotais)
{
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into OutrosCreditosCIAP (Bem, [DataApuração], DataInicial, DataFinal, NumeroParcela, ValorParcela, VL_TRIB_OC, VL_TOTAL) "
        "values (40, '2026-03-01 00:00:00', '2025-01-01 00:00:00', '2025-01-31 00:00:00', 14, 12.5, 850, 1000), "
        "(40, '2026-04-01 00:00:00', '2025-01-01 00:00:00', '2025-01-31 00:00:00', 15, 99, 1, 1)"));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into [ApuraçãoCIAPEFD] ([NumApuração], Filial, DataInicial, DataFinal) "
                                                   "values (7, '01', '2026-03-01 00:00:00', '2026-03-31 00:00:00')"));
    TEdicaoApuracaoCIAPEFD e;
    e.DefinirTextoDaChave(QStringLiteral("7"));
    e.BuscarRegistroDaChave();
    struct Caso {
        QLabel *rotulo;
        const char *titulo, *coluna;
        int linhas;
        double soma;
    };
    const Caso casos[] = {
        {e.lblSaldoInicial, "Demonstrativo do cálculo do Saldo inicial do ICMS", "Saldo Inicial", 1, 1920},
        {e.lblOutrosCreditos, "Demonstrativo do cálculo dos Outros créditos CIAP", "Outros créditos", 1, 10.63},
        {e.lblSaidasTributadas, "Demonstrativo do cálculo das Saídas tributadas/exportações ", "Valor", 2, 900},
        {e.lblTotalSaidas, "Demonstrativo do cálculo do Total das saídas", "Valor", 2, 1000},
        {e.lblICMSPassivel, "Demonstrativo do cálculo do ICMS Passível de Apropriação", "Valor da Parcela", 1, 40},
    };
    for (const Caso &c : casos) {
        QString titulo;
        int linhas = -1;
        double soma = 0;
        {
            ui::ScopedModalRunner r([&](QWidget *w) {
                auto &d = *qobject_cast<TEdicaoTabelaEmGrid *>(w);
                titulo = d.windowTitle();
                db::Dataset &q = d.Frame->qryEdicao;
                linhas = 0;
                for (q.first(); !q.eof(); q.next()) {
                    ++linhas;
                    soma += q.fieldByName(QString::fromUtf8(c.coluna)).asFloat();
                }
                return int(ui::ModalResult::Cancel);
            });
            QTest::mouseClick(c.rotulo, Qt::LeftButton);
        }
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo)) << Mostrado().toStdString();
        EXPECT_EQ(linhas, c.linhas) << c.titulo;
        EXPECT_NEAR(soma, c.soma, 0.001) << c.titulo;
    }
}

}
