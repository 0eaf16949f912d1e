// What the options window starts from and hands on: the identification of the build, the
// workstation's printer, the spin boxes of the title and columns, the filter dialog's extra
// fields.
#include "Repositorio/core/InformacoesDoSistema.h"
#include "Repositorio/forms/FiltroEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "support/ModuloConectado.h"

#include "platform/report/Printing.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

class OpcoesDoRelatorio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral("CREATE TABLE Produto(Nome VARCHAR(30) COLLATE PTBR_CI_AI, Preco FLOAT, Quantidade INT);"
                             "INSERT INTO Produto VALUES ('Ana', 10.25, 1), ('Bia', 20, 2);"));
    }

    static QStringList textos(const report::PreparedPage &p, const QString &nome)
    {
        QStringList r;
        for (const auto &i : p.items)
            if (i.name == nome)
                r << i.text();
        return r;
    }
};

TEST_F(OpcoesDoRelatorio, IdentificacaoTrazARevisaoDasFontesDoPrograma)
{
    std::unique_ptr<TRelatorioFrp> janela(
        CriarListaBaseFr2(QStringLiteral("Produtos"), QStringLiteral("SELECT Nome FROM Produto")));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela);
    const QStringList linha = textos(tela->Preparado().pages[0], QStringLiteral("titIdentificacao"));
    ASSERT_EQ(linha.size(), 1);
    const QString revisao = ObterIdDaRevisaoDasFontes();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(revisao).hasMatch()) << revisao.toStdString();
    EXPECT_TRUE(linha[0].contains(QStringLiteral(" r") + revisao + u'-')) << linha[0].toStdString();
    EXPECT_FALSE(linha[0].contains(QStringLiteral("5e1a7c0d93b24f6a8e07c3d1b9f2a4e6c8d0b1f3")));
}

TEST_F(OpcoesDoRelatorio, ImpressoraPadraoDaEstacaoEscolhidaAoAbrir)
{
    struct Caso {
        const char *oQue;
        report::PrinterCatalog catalogo;
        QString esperada;
    };
    const Caso casos[] = {
        {"the default among others", {{"Primeira", "Da estação", "Terceira"}, "Da estação"}, "Da estação"},
        {"no default: the first", {{"Primeira", "Segunda"}, ""}, "Primeira"},
        {"a default the list lacks: the first", {{"Primeira"}, "Sumiu"}, "Primeira"},
        {"no printer at all", {{}, ""}, ""},
    };
    for (const Caso &c : casos) {
        const auto anterior = report::setPrinterCatalogSource([&] { return c.catalogo; });
        TRelatorioFrp janela;
        EXPECT_EQ(janela.cbxImpressora->currentText(), c.esperada) << c.oQue;
        EXPECT_EQ(janela.cbxImpressora->count(), c.catalogo.names.size()) << c.oQue;
        report::setPrinterCatalogSource(anterior);
    }
}

TEST_F(OpcoesDoRelatorio, EspacamentosComFaixaEValorInicial)
{
    TRelatorioFrp janela;
    struct Caso {
        QSpinBox *caixa;
        int minimo, maximo, inicial;
    };
    const Caso casos[] = {
        {janela.pplSepInfoCab, 0, 99, 12},
        {janela.pplFonteAltura, 0, 99, 0},
        {janela.pplFonteLargura, 0, 99, 0},
        {janela.edtEspColuna, 1, 99, 4},
    };
    for (const Caso &c : casos) {
        const std::string nome = c.caixa->objectName().toStdString();
        EXPECT_EQ(c.caixa->minimum(), c.minimo) << nome;
        EXPECT_EQ(c.caixa->maximum(), c.maximo) << nome;
        EXPECT_EQ(c.caixa->value(), c.inicial) << nome;
    }
}

// A report's extra filter fields are rows of the filter dialog, titled by the dictionary, and
// what is typed on them filters the report.
TEST_F(OpcoesDoRelatorio, CamposExtrasChegamAoDialogoDeFiltroEFiltram)
{
    ModuloDados->Geral.execute(QStringLiteral("INSERT INTO País (Código, Nome) VALUES (639, 'Argentina'), (8, 'Oito')"));
    std::unique_ptr<TRelatorioFrp> janela(
        CriarListaBaseFr2(QStringLiteral("Países"), QStringLiteral("SELECT Código FROM País")));
    janela->CamposExtras = QStringList{QStringLiteral("País.Nome")};
    QStringList rotulos;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *d = qobject_cast<TFiltroEdicao *>(w);
        if (!d)
            return int(QDialog::Rejected);
        for (int i = 0; i < d->NumeroDeLinhas(); ++i) {
            rotulos << d->Rotulo(i);
            if (d->Rotulo(i) == QStringLiteral("Descrição"))
                d->DefinirValor(i, QStringLiteral("Argentina"));
        }
        d->Confirmar();
        return d->result();
    });
    janela->btnFiltro->click();
    EXPECT_EQ(rotulos, (QStringList{"Código", "Descrição"}));
    EXPECT_EQ(janela->memFiltro->toPlainText(), QStringLiteral("Descrição: Argentina"));
    janela->cbxIdentificacao->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(textos(tela->Preparado().pages[0], QStringLiteral("detCódigo")), QStringList{"639"});
}

}
