#include "Sf/LinhasDosTributos.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace sf {

namespace {

template <class Linha>
Linha lerLinha(const db::Dataset &d, const QStringList &colunas)
{
    Linha linha;
    tributos::Escritas valores;
    for (const QString &c : colunas)
        if (const db::Field *f = d.findField(c)) {
            QVariant v = f->value();
            // a null number reads as 0, a null text as empty; the nullable columns keep their null
            if (v.isNull() && !tributos::Valor(linha, c).isNull())
                v = tributos::Valor(linha, c);
            valores.push_back({c, v});
        }
    tributos::Aplicar(linha, valores);
    return linha;
}

}

tributos::Item ItemDaLinha(const db::Dataset &itens, bool receber)
{
    return lerLinha<tributos::Item>(itens, tributos::ColunasDoItem(receber));
}

tributos::Cabecalho CabecalhoDaLinha(const db::Dataset &mestre, bool receber)
{
    tributos::Cabecalho c = lerLinha<tributos::Cabecalho>(mestre, tributos::ColunasDoCabecalho(receber));
    c.EmEdicao = mestre.state() == db::DatasetState::Edit || mestre.state() == db::DatasetState::Insert;
    return c;
}

std::vector<tributos::Item> ItensDoConjunto(db::Dataset &itens, bool receber)
{
    std::vector<tributos::Item> r;
    for (itens.first(); !itens.eof(); itens.next())
        r.push_back(ItemDaLinha(itens, receber));
    return r;
}

void EscreverNaLinha(db::Dataset &linha, const tributos::Escritas &escritas)
{
    std::vector<db::Field *> campos;
    for (const tributos::Escrita &e : escritas) {
        db::Field *f = linha.findField(e.Coluna);
        if (!f)
            throw EErro(QStringLiteral("O campo '%1' não está em %2").arg(e.Coluna, linha.name()));
        campos.push_back(f);
    }
    if (escritas.empty())
        return;
    if (linha.state() == db::DatasetState::Browse)
        linha.edit();
    for (std::size_t i = 0; i < escritas.size(); ++i)
        campos[i]->setValue(escritas[i].Valor);
}

}
