// The receiver of a document's ISS and of a sale's DIFAL: the dialog's preset, its answer and the
// mark of a changed document.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/impostos/PedeDestinoISS.h"

#include "../ParametroDaEmpresa.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <memory>

using namespace sf;

namespace pededestinoiss_teste {

class PedeDestinoISS : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v) { d.fieldByName(QString::fromUtf8(campo)).setValue(v); }

    // The dialog answered: its preset kept in `mostrado`, then `resposta` typed and OK or Cancel.
    struct Resposta {
        QString mostrado, titulo;
        bool aberto = false;
    };
    static ui::ScopedModalRunner Responder(Resposta &r, const QString &resposta, bool ok)
    {
        return ui::ScopedModalRunner([&r, resposta, ok](QWidget *janela) {
            auto *d = qobject_cast<TPedeDestinoISS *>(janela);
            if (!d)
                return int(ui::ModalResult::Cancel);
            r.aberto = true;
            r.mostrado = d->edtDestino->text();
            r.titulo = d->windowTitle();
            if (!resposta.isNull())
                d->edtDestino->setText(resposta);
            return int(ok ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
    }
};

// A new sale shows the destination state's revenue office, and confirming it unchanged stores it;
// the link on the fiscal tab opens the same dialog.
TEST_F(PedeDestinoISS, DestinoDoDIFALDeUmaVendaNova)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into Estados (Estado, ICMS, ICMSI, ReceitaEstadual) values ('BA', 12, 20.5, '77')"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    e->UFDestino = QStringLiteral("BA");
    {
        Resposta r;
        auto runner = Responder(r, QString(), false);
        lblDestinoDIFALClick(*e);
        EXPECT_EQ(r.titulo, QStringLiteral("Informar o destino do DIFAL"));
        EXPECT_EQ(r.mostrado, QStringLiteral("77"));
        EXPECT_EQ(e->DestinoDIFAL, 0) << "Cancel changes nothing";
    }
    {
        Resposta r;
        auto runner = Responder(r, QString(), true);
        auto *link = e->findChild<QLabel *>(QStringLiteral("lblDestinoDIFAL"));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->text(), QStringLiteral("Alterar destino do DIFAL"));
        QMouseEvent solto(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(link, &solto);
        EXPECT_TRUE(r.aberto);
        EXPECT_EQ(e->DestinoDIFAL, 77);
    }
}

// The ISS payable's own receiver presets the dialog over the one remembered; the same number again
// leaves a stored document unchanged, another one puts it in edit.
TEST_F(PedeDestinoISS, DestinoDoISS)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCREC (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO) values ('Nota de serviço', '2026-05-10', 100, 100, 'P')"));
    db::Dataset ultimo;
    ultimo.setConnection(&ModuloDados->Empresa);
    ultimo.setSql(QStringLiteral("select max(NUMINT) from DOCREC"));
    ultimo.open();
    const int numint = ultimo.field(0).asInteger();
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (Tipo, DespesaRec, DATAEMI, VALORLCTO, SITPGTO, FORNECEDOR) "
                                                "values ('ISS', %1, '2026-05-10', 5, 'P', 30)").arg(numint));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 1, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    e->DefinirTextoDaChave(QString::number(numint));
    e->BuscarRegistroDaChave();
    ASSERT_EQ(e->TabelaEdicao.state(), db::DatasetState::Browse);
    e->DestinoISS = 12;
    {
        Resposta r;
        auto runner = Responder(r, QString(), true);
        lblDestinoISSClick(*e);
        EXPECT_EQ(r.titulo, QStringLiteral("Informar o destino do ISS"));
        EXPECT_EQ(r.mostrado, QStringLiteral("30"));
        EXPECT_EQ(e->DestinoISS, 30);
        EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Browse);
    }
    {
        Resposta r;
        auto runner = Responder(r, QStringLiteral("31"), true);
        lblDestinoISSClick(*e);
        EXPECT_EQ(e->DestinoISS, 31);
        EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Edit);
    }
}

// OK without a number keeps the dialog open with its message.
TEST_F(PedeDestinoISS, OKSemDestino)
{
    TPedeDestinoISS d(nullptr);
    d.edtDestino->setText(QString());
    const qsizetype antes = presenter.texts().size();
    d.btnOKClick();
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_EQ(presenter.texts().mid(antes), QStringList{QStringLiteral("Destino não foi informado")});
    d.edtDestino->setText(QStringLiteral("5"));
    d.btnOKClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

} // namespace pededestinoiss_teste
