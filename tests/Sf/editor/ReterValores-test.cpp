// "Reter" on the issue date, the due date and the value: what a field entered empty takes, and
// the switches of an editor carried from one document to the next.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/ReterValores.h"

#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QMenu>

#include <memory>

using namespace sf;

namespace retervalores_teste {

TEST(ReterValores, OQueUmCampoVazioToma)
{
    const QDate d(2027, 2, 10);
    const struct {
        bool reter;
        QDate retida;
        bool vazio;
        std::optional<QDate> toma;
    } datas[] = {
        {true, d, true, d},
        {true, d, false, std::nullopt},
        {false, d, true, std::nullopt},
        {true, QDate(), true, std::nullopt},
    };
    for (const auto &c : datas)
        EXPECT_EQ(DataRetidaAoEntrar(c.reter, c.retida, c.vazio), c.toma);
    const struct {
        bool reter;
        double retido;
        bool vazio;
        std::optional<double> toma;
    } valores[] = {
        {true, 150.0, true, 150.0},
        {true, 150.0, false, std::nullopt},
        {true, 0.0, true, std::nullopt},
        {true, 0.0000003, true, std::nullopt},
        {true, -20.0, true, -20.0},
        {false, 150.0, true, std::nullopt},
    };
    for (const auto &c : valores)
        EXPECT_EQ(ValorRetidoAoEntrar(c.reter, c.retido, c.vazio), c.toma) << c.retido;
}

class ReterNoEditor : public ModuloConectado {};

// The value kept on a plain payable is given to the next document entered empty; switched
// off it is kept but neither given nor refreshed, switched on again it takes the field's value.
TEST_F(ReterNoEditor, OValorEAsDatasDeUmDocumentoParaOutro)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    auto *menu = e->findChild<QMenu *>(QStringLiteral("ppmReter"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(e->edtValorlcto->PopupMenu(), menu);
    EXPECT_EQ(e->edtDataemi->PopupMenu(), menu);
    // typed by program: no question comes up as a document is given up for the next
    e->Interativo = false;
    db::Dataset &m = e->TabelaEdicao;
    const auto entrar = [&](auto *controle) { controle->OnEnter(controle); };
    const auto sair = [&](auto *controle) { controle->OnExit(controle); };
    const auto por = [&](const char *campo, const QVariant &v) {
        if (!m.isEditing())
            m.edit();
        m.fieldByName(QString::fromLatin1(campo)).setValue(v);
    };

    por("VALORLCTO", 150.0);
    por("DATAVENC", QDate(2027, 2, 10));
    ipmReterClick(*e, e->edtValorlcto);
    ipmReterClick(*e, e->edtDatavenc);
    EXPECT_TRUE(Retidos(*e).ReterValor);
    EXPECT_DOUBLE_EQ(Retidos(*e).ValorRetido, 150.0);
    EXPECT_EQ(Retidos(*e).DatavencRetida, QDate(2027, 2, 10));
    EXPECT_EQ(VencimentoDaPrimeiraParcela(*e, QDate(2027, 3, 1)), QDate(2027, 2, 10));

    m.cancel();
    m.append();
    entrar(e->edtValorlcto);
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 150.0);
    entrar(e->edtDatavenc);
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), QDate(2027, 2, 10));
    // a value typed over and left is the one kept next
    por("VALORLCTO", 95.5);
    sair(e->edtValorlcto);
    EXPECT_DOUBLE_EQ(Retidos(*e).ValorRetido, 95.5);

    ipmReterClick(*e, e->edtValorlcto);
    EXPECT_FALSE(Retidos(*e).ReterValor);
    por("VALORLCTO", 12.0);
    sair(e->edtValorlcto);
    EXPECT_DOUBLE_EQ(Retidos(*e).ValorRetido, 95.5);
    m.cancel();
    m.append();
    entrar(e->edtValorlcto);
    EXPECT_TRUE(m.fieldByName(QStringLiteral("VALORLCTO")).isNull());
    por("VALORLCTO", 80.0);
    ipmReterClick(*e, e->edtValorlcto);
    EXPECT_DOUBLE_EQ(Retidos(*e).ValorRetido, 80.0);
    m.cancel();
}

} // namespace retervalores_teste
