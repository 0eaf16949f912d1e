// The cost centres of a document from the assets that consume its items.
#include "Sf/parcelas/ClassificacaoPorPedidos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "platform/db/Field.h"

#include <map>
#include <utility>
#include <vector>

using namespace sf::leitura;

namespace sf {

namespace {

// The row with that exact key, appended when missing; its value grown by `valor`, to the cent.
void Somar(db::Dataset &d, const QString &categoria, const QString *centro, double valor)
{
    bool achou = false;
    for (d.first(); !d.eof(); d.next())
        if (Texto(d, "CONTAEV") == categoria && (!centro || Texto(d, "CONTACC") == *centro)) {
            achou = true;
            break;
        }
    if (achou) {
        d.edit();
    } else {
        d.append();
        d.fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
        if (centro)
            d.fieldByName(QStringLiteral("CONTACC")).setValue(*centro);
    }
    d.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(valor + Numero(d, "VALOR")));
    d.post();
}

void Esvaziar(db::Dataset &d)
{
    if (d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert)
        d.cancel();
    while (!d.isEmpty()) {
        d.first();
        d.remove();
    }
}

} // namespace

void DistribuirCentrosDeCustoPelosBens(TEdicaoDocFinanceiro &e, db::Dataset &centros, db::Dataset &itens, double total,
                                       db::Dataset &categorias)
{
    TAmpulheta ampulheta;
    const bool porItem = e.Estado.Parametros.UsarCategoriaPorItem;
    if (categorias.state() == db::DatasetState::Edit || categorias.state() == db::DatasetState::Insert)
        categorias.post();
    if (!porItem && categorias.isEmpty())
        throw EErro(QString::fromUtf8(MensagemCategoriasAntesDosBens));
    std::map<int, QString> centroDoBem;
    const auto centroDe = [&](const QVariant &valor) {
        const int bem = valor.toInt();
        if (bem <= 0)
            return QString();
        auto it = centroDoBem.find(bem);
        if (it == centroDoBem.end())
            it = centroDoBem.emplace(bem, PrimeiroValor(QStringLiteral("select CONTACC from BENS where NUMBEM = :B"), {bem}).toString().trimmed()).first;
        return it->second;
    };
    // the items' totals by (category, cost centre); the category is the item's own only per item
    std::map<std::pair<QString, QString>, double> porCentro;
    std::map<QString, double> porCategoria;
    double soma = 0;
    ParaCadaLinha(itens, [&](db::Dataset &item) {
        const double qtde = Numero(item, "QTDE");
        const double valor = Arredondar(qtde * Numero(item, "VALOR")) + Arredondar(qtde * Numero(item, "IPI"));
        QString centro = porItem ? Texto(item, "CentroCustoIT").trimmed() : QString();
        if (centro.isEmpty())
            centro = centroDe(Valor(item, "BEM"));
        const QString categoria = porItem ? Texto(item, "CategoriaIT").trimmed() : QString();
        if (porItem)
            porCategoria[categoria] += valor;
        if (!centro.isEmpty())
            porCentro[{categoria, centro}] += valor;
        soma += valor;
    });
    Esvaziar(centros);
    if (porItem) {
        Esvaziar(categorias);
        for (const auto &[categoria, valor] : porCategoria)
            if (!categoria.isEmpty())
                Somar(categorias, categoria, nullptr, valor);
        for (const auto &[chave, valor] : porCentro)
            Somar(centros, chave.first, &chave.second, valor);
    } else if (soma > ToleranciaValor) {
        // each category typed shared by the centres as the items' totals are
        std::vector<std::pair<QString, double>> linhas;
        for (categorias.first(); !categorias.eof(); categorias.next())
            linhas.emplace_back(Texto(categorias, "CONTAEV"), Numero(categorias, "VALOR"));
        for (const auto &[categoria, valorDaCategoria] : linhas)
            for (const auto &[chave, valor] : porCentro)
                Somar(centros, categoria, &chave.second, valorDaCategoria * valor / soma);
    }
    AlternarAbaClassificacao(e);
    if (porItem)
        RatearValorProporcional(total, categorias);
    RatearValorProporcional(total, centros);
}

} // namespace sf
