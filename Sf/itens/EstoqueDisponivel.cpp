/*
 * A small floating window that shows stock figures beside the document without blocking it. The
 * constructor builds read-only fields, Mostrar fills them and shows the window, and the show and
 * hide events restore and save its position.
 */
#include "Sf/itens/EstoqueDisponivel.h"

#include "platform/settings/Storage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>

// The locale is fixed, not taken from the system, so 1234.5 always reads "1.234,500".
QString TextoDaQuantidadeEmEstoque(double quantidade)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantidade, 'f', 3);
}

TEdicaoDocFinanceiroMostrarEstoque::TEdicaoDocFinanceiroMostrarEstoque(QWidget *dono)
    : QDialog(dono, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("EdicaoDocFinanceiroMostrarEstoque"));
    setWindowTitle(QString::fromUtf8("Estoque disponível"));
    setModal(false);
    // money green, as the item grids' other aids
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    setPalette(paleta);
    setAutoFillBackground(true);
    auto *campos = new QFormLayout(this);
    campos->setRowWrapPolicy(QFormLayout::WrapAllRows);
    // Builds one labelled read-only field and returns the label as well, since Mostrar has to hide
    // the last field together with its label.
    const auto valor = [this, campos](const char *nome, const char *rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        auto *l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setBuddy(e);
        campos->addRow(l, e);
        return std::pair{e, l};
    };
    edtEstoque = valor("edtEstoque", "Estoque").first;
    edtRessuprimento = valor("edtRessuprimento", "Ressuprimento").first;
    edtPedidoPendente = valor("edtPedidoPendente", "Pedido a receber").first;
    std::tie(edtDisponivel, lblDisponivel) = valor("edtDisponivel", "Disponível");
    setFixedSize(132, 182);
    // the position per user, under the window's name
    Memoria.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    Memoria.setFormName(objectName());
    // Only the location is kept; the size is fixed just above.
    Posicionamento.setOptions(int(ui::PlacementOption::Location));
}

void TEdicaoDocFinanceiroMostrarEstoque::showEvent(QShowEvent *evento)
{
    // Restored on the first show only; later shows leave the window where it is in this session.
    if (!restaurado_) {
        restaurado_ = true;
        Posicionamento.restore();
    }
    QDialog::showEvent(evento);
}

void TEdicaoDocFinanceiroMostrarEstoque::hideEvent(QHideEvent *evento)
{
    // Saved at each hide, so the position is stored without waiting for the window to be
    // destroyed.
    Posicionamento.save();
    QDialog::hideEvent(evento);
}

void TEdicaoDocFinanceiroMostrarEstoque::Mostrar(double estoque, double ressuprimento, double pedidoPendente)
{
    edtPedidoPendente->setText(TextoDaQuantidadeEmEstoque(pedidoPendente));
    edtRessuprimento->setText(TextoDaQuantidadeEmEstoque(ressuprimento));
    // what is available is not worked out here
    lblDisponivel->hide();
    edtDisponivel->hide();
    edtEstoque->setText(TextoDaQuantidadeEmEstoque(estoque));
    // When the window is already open, a further call only replaces the figures.
    if (!isVisible())
        show();
}
