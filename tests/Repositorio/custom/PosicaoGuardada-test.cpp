// The repository, the entities window and the field editor keep their placement: the next
// one opens where the last was left, whether it was closed or (a dialog) only hidden.
#include "Repositorio/custom/EdicaoCampoAgr.h"
#include "Repositorio/custom/EdicaoObjeto.h"
#include "Repositorio/custom/LibAgr.h"
#include "Repositorio/custom/PosicaoGuardada.h"
#include "JanelasDeTeste.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

namespace {

// Fixture for windows that need a connected module, the customisation registered and the Frente
// tables in place before they are made.
class PosicaoDasJanelas : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        testes_custom::CriarTabelasDaFrente();
    }
};

TEST_F(PosicaoDasJanelas, AProximaAbreOndeAUltimaFicou)
{
    const struct {
        const char *nome;
        std::function<QWidget *()> criar;
        bool dialogo;
    } janelas[] = {
        {"LibAgr", [] { auto *j = new TLibAgr(nullptr); j->Iniciar(0); return static_cast<QWidget *>(j); }, false},
        {"EdicaoObjeto", [] { auto *j = new TEdicaoObjeto(nullptr); j->Iniciar(); return static_cast<QWidget *>(j); }, false},
        {"EdicaoCampoAgr", [] { return static_cast<QWidget *>(new TEdicaoCampoAgr(nullptr, QStringLiteral("Frente"), QString(), 10)); }, true},
    };
    int deslocamento = 0;
    for (const auto &j : janelas) {
        SCOPED_TRACE(j.nome);
        // Each window gets a rectangle 13 pixels further and larger than the one before: the first
        // at (73, 53) sized 713 x 493, the second at (86, 66) sized 726 x 506. A placement kept
        // under the wrong window's name would not match.
        deslocamento += 13;
        QPoint deixada;
        const QRect lugar(QPoint(60 + deslocamento, 40 + deslocamento), QSize(700 + deslocamento, 480 + deslocamento));
        {
            std::unique_ptr<QWidget> primeira(j.criar());
            auto *posicao = primeira->findChild<TPosicaoGuardada *>();
            ASSERT_NE(posicao, nullptr);
            EXPECT_EQ(posicao->Memoria.path(), QString::fromLatin1(j.nome) + u'\\');
            primeira->show();
            // Lets work queued by the show run first, so that it does not move the window after
            // the geometry is set.
            QCoreApplication::processEvents();
            primeira->setGeometry(lugar);
            // For a top-level window pos() counts the frame and setGeometry() does not, so the
            // position is read back instead of taken from lugar.
            deixada = primeira->pos();
            if (j.dialogo)
                primeira->hide();
            else
                primeira->close();
        }
        // The first window is destroyed by now, so the second can only find its place in what was
        // stored.
        std::unique_ptr<QWidget> segunda(j.criar());
        segunda->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(segunda->findChild<TPosicaoGuardada *>()->Posicionamento.restored());
        EXPECT_EQ(segunda->pos(), deixada);
        EXPECT_EQ(segunda->size(), lugar.size());
        segunda->hide();
    }
}

}
