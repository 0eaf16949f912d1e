// The origin of a transfer between cost centres, typed or chosen among the document's lines,
// brings the category of its line; a line without one, or a value the program writes, leaves the
// transfer's category alone.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/OrigemDaTransferencia.h"

#include "Repositorio/core/Personalizacao.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace origemdatransferencia_teste {

class OrigemDaTransferencia : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarTransfEntreCentroCusto", "S"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Linha(TEdicaoDocFinanceiro &e, const char *componente, std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        db::Dataset &d = *e.Conjunto(QString::fromLatin1(componente));
        d.append();
        for (const auto &[campo, valor] : valores)
            d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
        d.post();
    }
};

TEST_F(OrigemDaTransferencia, CategoriaDaLinhaDeOrigem)
{
    TEdicaoDocFinanceiro e(nullptr, 0, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    auto *edt = qobject_cast<QLineEdit *>(e.FilhoPeloNome(QStringLiteral("edtCCOrigem")));
    auto *cbx = qobject_cast<QComboBox *>(e.FilhoPeloNome(QStringLiteral("cbxCCOrigem")));
    ASSERT_NE(edt, nullptr);
    ASSERT_TRUE(e.tbsTransferencia->isAncestorOf(edt));
    ASSERT_NE(cbx, nullptr);
    Linha(e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"CONTAEV", QStringLiteral("A")}, {"VALOR", 60.0}});
    Linha(e, "qryDocpagcc", {{"CONTACC", QStringLiteral("Y")}, {"VALOR", 40.0}});
    Linha(e, "qryDocpagcc", {{"CONTACC", QStringLiteral("X")}, {"CONTAEV", QStringLiteral("B")}, {"VALOR", 0.0}});
    EXPECT_EQ(sf::CentrosDeCustoDoDocumento(e), (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));

    db::Dataset &trf = *e.Conjunto(QStringLiteral("qryDoctrf"));
    trf.setTag(0);
    if (!trf.isActive())
        trf.open();
    trf.append();
    trf.fieldByName(QStringLiteral("tipo")).setValue(QStringLiteral("Transferência"));

    // written by the program: nothing follows
    trf.fieldByName(QStringLiteral("contacc")).setValue(QStringLiteral("X"));
    EXPECT_TRUE(trf.fieldByName(QStringLiteral("contaev")).isNull());

    // typed: the current line is of that centre and gives its category
    edt->clear();
    QTest::keyClicks(edt, QStringLiteral("X"));
    EXPECT_EQ(trf.fieldByName(QStringLiteral("contaev")).asString(), QStringLiteral("B"));

    // chosen in the list: a line without a category keeps the transfer's
    cbx->showPopup();
    cbx->hidePopup();
    ASSERT_EQ(cbx->count(), 2);
    emit cbx->activated(1);
    EXPECT_EQ(trf.fieldByName(QStringLiteral("contacc")).asString(), QStringLiteral("Y"));
    EXPECT_EQ(trf.fieldByName(QStringLiteral("contaev")).asString(), QStringLiteral("B"));
    EXPECT_EQ(e.Conjunto(QStringLiteral("qryDocpagcc"))->fieldByName(QStringLiteral("CONTACC")).asString(), QStringLiteral("Y"));

    // typed again from there: the first line of that centre is found
    edt->clear();
    QTest::keyClicks(edt, QStringLiteral("X"));
    EXPECT_EQ(trf.fieldByName(QStringLiteral("contaev")).asString(), QStringLiteral("A"));

    // a centre the document does not have changes nothing
    sf::edtCCOrigemChange(e, QStringLiteral("Z"));
    EXPECT_EQ(trf.fieldByName(QStringLiteral("contaev")).asString(), QStringLiteral("A"));
}

// A kind without the transfer tab gets no origin controls.
TEST_F(OrigemDaTransferencia, SoComAGuiaDeTransferencia)
{
    TEdicaoDocFinanceiro e(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    EXPECT_EQ(e.FilhoPeloNome(QStringLiteral("edtCCOrigem")) != nullptr, e.tbsTransferencia != nullptr);
}

} // namespace origemdatransferencia_teste
