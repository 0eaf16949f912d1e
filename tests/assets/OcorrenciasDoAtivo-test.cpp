/*
 * Checks that the asset menu items reach the right editor through creator functions that can be
 * replaced. Before an editor is registered its items must be unavailable and say why; afterwards
 * each must call its creator once, with its own kind or mode and with itself as requester. Opening
 * an occurrence by a name that has no routine must throw without calling the creator. Menu actions
 * and creators outlive a test, so the fixture overwrites them in TearDown.
 */
#include "Repositorio/forms/janela/Solicitante.h"
#include "assets/OcorrenciasDoAtivo.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/RecordingPresenter.h"

#include <QMainWindow>
#include <QMdiArea>
#include <gtest/gtest.h>

namespace {

class ItensDoAtivo : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        ui::setMainWindow(&principal, area);
    }
    void TearDown() override
    {
        // Registering an editor leaves actions in the menu that outlive the fixture; an empty one
        // is put over each item so that no test inherits another's.
        for (const assets::ItemDeOcorrencia &o : assets::ItensDeOcorrencia())
            RegistrarAcaoDoMenu(o.Item, TAcaoDoMenu());
        for (const assets::ItemDeBens &b : assets::ItensDeBens())
            RegistrarAcaoDoMenu(b.Item, TAcaoDoMenu());
        assets::CriarEdicaoOcorrenciaAtivo() = [](int, std::unique_ptr<TSolicitante>) {};
        assets::CriarEdicaoBens() = [](bool, std::unique_ptr<TSolicitante>) {};
        ui::setMainWindow(nullptr, nullptr);
    }
    QMainWindow principal;
    QMdiArea *area = nullptr;
    QStringList chamadas;
    ui::RecordingPresenter presenter;
};

// Each occurrence item gives its occurrence's kind, and the asset items their flag; none is on
// before its window is there.
TEST_F(ItensDoAtivo, CadaItemAbreSuaOcorrenciaOuSeuModo)
{
    // Kind 6 has no row here; the second test looks it up by name.
    const std::pair<const char *, const char *> casos[] = {
        {"immAdicaoAtivo", "ocorrência 1"},
        {"immBaixaTotalAtivo", "ocorrência 2"},
        {"immBaixaParcialAtivo", "ocorrência 3"},
        {"immBaixaDePassivoAtivo", "ocorrência 4"},
        {"immTransferenciaAtivo", "ocorrência 5"},
        {"immReavaliacaoAtivo", "ocorrência 7"},
        {"imBensEdicao", "bens manutenção"},
        {"immAquisicaoAtivo", "bens aquisição"},
    };
    for (const auto &[item, _] : casos) {
        EXPECT_FALSE(ItemDoMenuDisponivel(QString::fromLatin1(item))) << item;
        EXPECT_TRUE(MotivoDoItemIndisponivel(QString::fromLatin1(item)).contains(QStringLiteral("Ativo imobilizado"))) << item;
    }
    assets::RegistrarEdicaoOcorrenciaAtivo([this](int tipo, std::unique_ptr<TSolicitante> s) {
        chamadas << QStringLiteral("ocorrência %1 por %2").arg(tipo).arg(s->Nome);
    });
    assets::RegistrarEdicaoBens([this](bool manutencao, std::unique_ptr<TSolicitante> s) {
        chamadas << QStringLiteral("bens %1 por %2").arg(manutencao ? "manutenção" : "aquisição", s->Nome);
    });
    for (const auto &[item, esperado] : casos) {
        chamadas.clear();
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(item))) << item;
        // Comparing with a list of one entry, such as "ocorrência 5 por immTransferenciaAtivo",
        // also proves that the item called nothing else.
        EXPECT_EQ(chamadas, QStringList{QStringLiteral("%1 por %2").arg(QString::fromUtf8(esperado), QString::fromLatin1(item))});
    }
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

TEST_F(ItensDoAtivo, OcorrenciaSemRotinaNaoAbreNada)
{
    EXPECT_EQ(assets::TipoDaOcorrencia(QString::fromUtf8("Transferência parcial")), 6);
    int abertas = 0;
    assets::CriarEdicaoOcorrenciaAtivo() = [&](int, std::unique_ptr<TSolicitante>) { ++abertas; };
    // The lower-case and the empty name fail like an unknown one, and the message repeats the name
    // as given.
    for (const char *nome : {"Depreciação", "adição", ""}) {
        try {
            assets::AbrirEdicaoOcorrenciaAtivo(QString::fromUtf8(nome), nullptr);
            ADD_FAILURE() << nome;
        } catch (const std::exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Ocorrência ") + QString::fromUtf8(nome) + QStringLiteral(" não tem rotina definida"));
        }
    }
    EXPECT_EQ(abertas, 0);
}

} // namespace
