// The value conversion window, run modally as the tax dialog of a document will run it.
#include "MoedasConectadas.h"

#include "masterdata/moedas/ConversaoDeValores.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QDate Referencia(2024, 3, 10);

class ConversaoDeValores : public MoedasConectadas {
protected:
    void SetUp() override
    {
        MoedasConectadas::SetUp();
        conectar();
        moeda(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("D"));
        moeda(QStringLiteral("GBP"), QStringLiteral("Libra"), QStringLiteral("D"));
        moeda(QStringLiteral("USD"), QStringLiteral("Dólar"), QStringLiteral("D"));
        valor(QStringLiteral("EUR"), QDate(2024, 3, 1), 6.0);
        valor(QStringLiteral("EUR"), QDate(2024, 3, 8), 0);   // no quotation that day
        valor(QStringLiteral("EUR"), QDate(2024, 3, 11), 6.5);
        valor(QStringLiteral("GBP"), QDate(2024, 3, 10), 7.0);
        valor(QStringLiteral("USD"), QDate(2024, 3, 11), 5.0);   // only after the reference date
    }
    static QString naoEncontrado(const char *codigo)
    {
        return QStringLiteral("Valor não encontrado em 10/03/2024 para a moeda ") + QString::fromLatin1(codigo);
    }
};

TEST_F(ConversaoDeValores, TaxaDaDataEValorConvertido)
{
    TConversaoDeValores janela(principal(), Referencia);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Conversão de Valores"));
    EXPECT_EQ(janela.lblData->text(), QStringLiteral("10/03/2024"));
    EXPECT_EQ(janela.cbxMoeda->count(), 4) << "the three currencies and the empty choice";
    EXPECT_FALSE(janela.btnOk->isEnabled()) << "no currency, no rate";

    digitar(janela.edtValorASerConvertido, QStringLiteral("10"));
    EXPECT_TRUE(janela.edtValorConvertido->text().isEmpty());

    // Typed letter by letter: each partial code is looked up, without a box for each one.
    digitar(janela.edtMoeda, QStringLiteral("eur"));
    EXPECT_EQ(janela.edtMoeda->text(), QStringLiteral("EUR"));
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    ASSERT_TRUE(janela.Taxa());
    EXPECT_DOUBLE_EQ(*janela.Taxa(), 6.0) << "the zero of 08/03 falls back to the last positive value";
    EXPECT_EQ(janela.lblTaxa->text(), QStringLiteral("6,00"));
    EXPECT_TRUE(janela.lblMensagem->text().isEmpty());
    EXPECT_EQ(janela.edtValorConvertido->text(), QStringLiteral("60,000000"));
    EXPECT_EQ(janela.cbxMoeda->currentText(), QStringLiteral("Euro"));
    EXPECT_TRUE(janela.btnOk->isEnabled());

    // Another currency from the lookup: the converted amount follows it at once.
    janela.cbxMoeda->setCurrentIndex(janela.cbxMoeda->findData(QStringLiteral("GBP")));
    emit janela.cbxMoeda->activated(janela.cbxMoeda->currentIndex());
    EXPECT_EQ(janela.edtMoeda->text(), QStringLiteral("GBP"));
    EXPECT_EQ(janela.edtValorConvertido->text(), QStringLiteral("70,000000")) << "a value on the date itself counts";
    EXPECT_DOUBLE_EQ(janela.ValorConvertido(), 70.0);

    // A currency with values only after the date: told once the code is whole, and the rate
    // found before stays in force with its converted amount.
    digitar(janela.edtMoeda, QStringLiteral("USD"));
    EXPECT_EQ(mostrado(), naoEncontrado("USD"));
    presenter.shown.clear();
    ASSERT_TRUE(janela.Taxa());
    EXPECT_DOUBLE_EQ(*janela.Taxa(), 7.0);
    EXPECT_EQ(janela.lblTaxa->text(), QStringLiteral("7,00"));
    EXPECT_EQ(janela.edtValorConvertido->text(), QStringLiteral("70,000000"));
    EXPECT_TRUE(janela.btnOk->isEnabled());
    EXPECT_DOUBLE_EQ(janela.ValorConvertido(), 70.0);

    // The combo cleared: no currency at all.
    janela.cbxMoeda->setCurrentIndex(0);
    emit janela.cbxMoeda->activated(0);
    EXPECT_TRUE(janela.edtMoeda->text().isEmpty());
    EXPECT_FALSE(janela.btnOk->isEnabled());
    EXPECT_TRUE(janela.lblMensagem->text().isEmpty());

    // The amount, in the operator's format.
    digitar(janela.edtMoeda, QStringLiteral("EUR"));
    digitar(janela.edtValorASerConvertido, QStringLiteral("1.234,5"));
    EXPECT_EQ(janela.edtValorConvertido->text(), QStringLiteral("7407,000000"));
}

// The caller gets the amount only when the operator returns it, and the last currency used is
// there the next time, its value looked up as the window opens.
TEST_F(ConversaoDeValores, ValorRetornadoEMoedaLembrada)
{
    int rodadas = 0;
    QString mensagemAoAbrir;
    QWidget *focoAoAbrir = nullptr;
    std::function<void(TConversaoDeValores &)> acao;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *janela = qobject_cast<TConversaoDeValores *>(w);
        if (!janela)
            return int(ui::ModalResult::Cancel);
        ++rodadas;
        janela->show();
        mensagemAoAbrir = janela->lblMensagem->text();
        focoAoAbrir = janela->focusWidget();
        acao(*janela);
        return ui::modalResult(janela);
    });

    acao = [&](TConversaoDeValores &j) {
        EXPECT_EQ(focoAoAbrir, j.edtMoeda) << "nothing remembered: the currency first";
        digitar(j.edtMoeda, QStringLiteral("EUR"));
        digitar(j.edtValorASerConvertido, QStringLiteral("2,5"));
        j.btnOk->click();
    };
    std::optional<double> convertido = ConverterValor(principal(), Referencia);
    ASSERT_TRUE(convertido);
    EXPECT_DOUBLE_EQ(*convertido, 15.0);

    acao = [&](TConversaoDeValores &j) {
        EXPECT_EQ(j.edtMoeda->text(), QStringLiteral("EUR"));
        EXPECT_EQ(j.lblTaxa->text(), QStringLiteral("6,00"));
        EXPECT_EQ(focoAoAbrir, j.edtValorASerConvertido) << "a remembered currency: the amount first";
        digitar(j.edtValorASerConvertido, QStringLiteral("3"));
        digitar(j.edtMoeda, QStringLiteral("USD"));
        EXPECT_EQ(mostrado(), naoEncontrado("USD"));
        presenter.shown.clear();
        EXPECT_EQ(j.lblTaxa->text(), QStringLiteral("6,00")) << "the rate stays";
        // remembered as the last currency, though its lookup failed
        j.btnOk->click();
    };
    convertido = ConverterValor(principal(), Referencia);
    ASSERT_TRUE(convertido);
    EXPECT_DOUBLE_EQ(*convertido, 18.0);

    // The remembered currency has no value up to the date: told at once, and no rate yet.
    acao = [&](TConversaoDeValores &j) {
        EXPECT_EQ(j.edtMoeda->text(), QStringLiteral("USD"));
        EXPECT_FALSE(j.btnOk->isEnabled());
        QTest::keyClick(&j, Qt::Key_Escape);
    };
    EXPECT_FALSE(ConverterValor(principal(), Referencia));
    EXPECT_EQ(mostrado(), naoEncontrado("USD"));
    EXPECT_EQ(rodadas, 3);
}

}
