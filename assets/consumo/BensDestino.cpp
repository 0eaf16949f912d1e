/*
 * Splits the quantity of each entry item among the assets that consume it, and turns that split
 * into one output item per asset. A TBensDestino keeps the entries of the whole document in a
 * single list, each tagged with its item, so reading, replacing and generating all filter by item.
 * Generation runs only after the entries of the item add up to its quantity, and the hook
 * registered for the document editor applies the same sum check to its own destination list.
 * TPedeBem is separate from that list: it asks for one asset number and reports the choice through
 * its dialog result.
 */
#include "assets/consumo/BensDestino.h"

#include "Repositorio/core/Excecoes.h"
#include "Sf/gravacao/TransferenciaAutomatica.h"
#include "Sf/itens/BuscarPedido.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace assets {

// With entries (item 1, 2 units), (item 1, 3 units) and (item 2, 4 units), item 1 gives 5 and item
// 0 gives 9. An item without entries gives 0.
double TBensDestino::ObterTotalDoItem(int item) const
{
    double total = 0;
    for (const TDestinoDoBem &d : Destinos)
        if (item == 0 || d.Item == item)
            total += d.Qtde;
    return total;
}

void TBensDestino::RemoverDestinos(int item)
{
    std::erase_if(Destinos, [item](const TDestinoDoBem &d) { return item == 0 || d.Item == item; });
}

// Old entries go first, so an empty `linhas` simply clears the item. Repeated assets are not
// merged: each line becomes its own entry and later its own output item. Item 0 empties the list
// for every item before the new lines are added.
void TBensDestino::DefinirDestinos(int item, const std::vector<std::pair<int, double>> &linhas)
{
    RemoverDestinos(item);
    for (const auto &[bem, qtde] : linhas)
        Destinos.push_back({item, bem, qtde});
}

void TBensDestino::VerificarItem(int item, double qtde) const
{
    VerificarSomaDosDestinos(item, ObterTotalDoItem(item), qtde);
}

void VerificarSomaDosDestinos(int item, double total, double qtde)
{
    if (!ValoresIguais(total, qtde))
        throw EErro(QString::fromUtf8("Os bens destino do item %1 somam %2, e a quantidade do item é %3")
                        .arg(item)
                        .arg(QString::number(total, 'f', 4), QString::number(qtde, 'f', 4)));
}

void VerificarDestinosDoItemDeEntrada(const std::vector<sf::DestinoDoBem> &destinos, const db::Dataset &itens)
{
    // without destinations the output is no direct consumption's: its items go whole
    if (destinos.empty())
        return;
    // Once the list has any destination, an item with none of its own totals 0. It is then refused
    // unless its QTDE is also zero.
    const int item = itens.fieldByName(QStringLiteral("ID_TEMP")).asInteger();
    double total = 0;
    for (const sf::DestinoDoBem &d : destinos)
        if (d.IdTemporario == item)
            total += d.Qtde;
    VerificarSomaDosDestinos(item, total, itens.fieldByName(QStringLiteral("QTDE")).asFloat());
}

// Replaces the function the editor calls to make items by asset. The check throws before the
// delegate runs, so a wrong sum creates nothing for that item.
void RegistrarItensPorBem()
{
    sf::GerarItensPorBem() = [](const std::vector<sf::DestinoDoBem> &destinos, TEdicaoDocFinanceiro &gerado, db::Dataset &itens,
                                const QString &consDirValor, bool categoria) {
        VerificarDestinosDoItemDeEntrada(destinos, itens);
        return sf::GerarItensPorBemDestino(destinos, gerado, itens, consDirValor, categoria);
    };
}

int TBensDestino::GerarItensPorBem(const db::Dataset &entrada, db::Dataset &saida, const TParametrosDosBensDestino &parametros,
                                   const std::function<void()> &antesDoItem, const std::function<void()> &depoisDoItem) const
{
    const int item = entrada.fieldByName(QStringLiteral("ID_TEMP")).asInteger();
    // Checked before the first append, so a wrong sum leaves `saida` untouched.
    VerificarItem(item, entrada.fieldByName(QStringLiteral("QTDE")).asFloat());
    const QString consDir = parametros.ConsDirValor.trimmed().toUpper();
    int gerados = 0;
    for (const TDestinoDoBem &d : Destinos) {
        if (d.Item != item)
            continue;
        saida.append();
        // Runs on the new row before the copies below, so what it writes to those fields can be
        // overwritten. The VALOR it leaves also decides the 'E' case.
        if (antesDoItem)
            antesDoItem();
        saida.fieldByName(QStringLiteral("NUMREF")).setValue(entrada.fieldByName(QStringLiteral("NUMREF")).value());
        saida.fieldByName(QStringLiteral("QTDE")).setValue(d.Qtde);
        saida.fieldByName(QStringLiteral("LOCALIT")).setValue(entrada.fieldByName(QStringLiteral("LOCAL")).value());
        // Under 'E', a row whose VALOR is already 12.50 keeps it, while one at 0 takes the entry's
        // value. Any code other than V or E leaves VALOR alone.
        if (consDir == u"V" || (consDir == u"E" && !ValorPositivo(saida.fieldByName(QStringLiteral("VALOR")).asFloat())))
            saida.fieldByName(QStringLiteral("VALOR")).setValue(entrada.fieldByName(QStringLiteral("VALOR")).value());
        if (parametros.UsarLocalPorItem)
            saida.fieldByName(QStringLiteral("CategoriaIT")).setValue(entrada.fieldByName(QStringLiteral("CategoriaIT")).value());
        saida.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(entrada.fieldByName(QStringLiteral("COMPLEMENT")).value());
        saida.fieldByName(QStringLiteral("BEM")).setValue(d.Bem);
        // Sees the row with all its fields filled, and can still change it because the post comes
        // after.
        if (depoisDoItem)
            depoisDoItem();
        saida.post();
        ++gerados;
    }
    return gerados;
}

}

TPedeBem::TPedeBem(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeBem"));
    setWindowTitle(QStringLiteral("Informar o bem consumidor"));
    auto *coluna = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    edtNumbem = new QLineEdit(this);
    edtNumbem->setObjectName(QStringLiteral("edtNumbem"));
    campos->addRow(QStringLiteral("Bem"), edtNumbem);
    coluna->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnNaoHa = new QPushButton(QString::fromUtf8("Não há"), this);
    btnNaoHa->setObjectName(QStringLiteral("btnNaoHa"));
    for (QPushButton *b : {btnOK, btnCancelar, btnNaoHa})
        botoes->addWidget(b);
    coluna->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TPedeBem::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, 2);
        done(2);
    });
    connect(btnNaoHa, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, 7);
        done(7);
    });
}

// Text that is empty or not an integer gives 0, which btnOKClick refuses like a typed 0; " 42 "
// gives 42.
int TPedeBem::Bem() const
{
    bool ok = false;
    const int n = edtNumbem->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The throw comes before done(1), so the dialog stays open and the number can be corrected.
void TPedeBem::btnOKClick()
{
    if (Bem() <= 0)
        throw EErro(QStringLiteral("Bem consumidor não foi informado"));
    ui::setModalResult(this, 1);
    done(1);
}
