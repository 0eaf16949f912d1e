/*
 * Turns two labels of the document editor into clickable links, one asking for a bar code and the
 * other for a PIX QR code. Registration gives each existing label an event filter, which opens the
 * dialog on mouse release with the editor's main data set. A property on the label marks it as
 * linked, so registering again adds no second filter.
 */
#include "Sf/editor/LigacoesDoPagamentoEscritural.h"

#include "Repositorio/core/MostrarExcecao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "banking/pagamentos/CodigoDeBarrasDialogos.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace sf {

namespace {

class CliqueDoPagamentoEscritural : public QObject {
public:
    CliqueDoPagamentoEscritural(TEdicaoDocFinanceiro &e, bool pix) : QObject(&e), editor_(&e), pix_(pix) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease && editor_) {
            // Exceptions are shown here because they must not travel out of a Qt event handler
            // through the event loop.
            try {
                if (pix_)
                    PedirQrCodePIX(editor_, editor_->TabelaEdicao);
                else
                    PedirCodigoDeBarras(editor_, editor_->TabelaEdicao);
            } catch (const std::exception &x) {
                MostrarExcecaoNucleo(editor_, x, pix_ ? QStringLiteral("TEdicaoDocFinanceiro::lblqrCodePIXClick")
                                                      : QStringLiteral("TEdicaoDocFinanceiro::lblCodBarrasClick"));
            }
            // The release is consumed even when the dialog failed, so the label does not process
            // it as well.
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
    bool pix_;
};

} // namespace

void RegistrarLigacoesDoPagamentoEscritural(TEdicaoDocFinanceiro &e)
{
    if (e.lblCodigoDeBarras && !e.lblCodigoDeBarras->property("PagamentoEscrituralLigado").toBool()) {
        e.lblCodigoDeBarras->setProperty("PagamentoEscrituralLigado", true);
        e.lblCodigoDeBarras->setToolTip(QString::fromUtf8("Informa o código de baras"));
        e.lblCodigoDeBarras->installEventFilter(new CliqueDoPagamentoEscritural(e, false));
    }
    if (e.lblPIX && !e.lblPIX->property("PagamentoEscrituralLigado").toBool()) {
        e.lblPIX->setProperty("PagamentoEscrituralLigado", true);
        e.lblPIX->setText(QStringLiteral("qrCode do PIX"));
        e.lblPIX->installEventFilter(new CliqueDoPagamentoEscritural(e, true));
    }
}

} // namespace sf
