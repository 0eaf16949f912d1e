#include "Sf/impostos/LinhasDosTributos.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QHash>

#include <memory>

namespace sf {

namespace {

// The columns a dataset carries, found once for every row read, by their position in the
// row's column list: a null column leaves the row's default (0, empty text, or the null of a
// nullable column), as lerLinha does.
template <class Linha>
class Leitor {
public:
    Leitor(const db::Dataset &d, bool receber, const QStringList &colunas) : receber_(receber)
    {
        for (int n = 0; n < colunas.size(); ++n)
            if (const db::Field *f = d.findField(colunas[n])) {
                colunas_.push_back({n, f, &d});
                soDaLinha_ = soDaLinha_ && f->kind() != db::FieldKind::Lookup;
            }
    }
    // Whether every column read is held by the row itself (a lookup is read from elsewhere).
    bool soDaLinha() const { return soDaLinha_; }
    Linha ler() const
    {
        Linha linha;
        for (const Coluna &c : colunas_) {
            // a row added or changed is read in place, one read from the database copied out
            if (const QVariant *v = c.dataset->heldValueOf(*c.campo)) {
                if (!v->isNull())
                    tributos::AplicarColuna(linha, receber_, c.indice, *v);
                continue;
            }
            const QVariant v = c.campo->value();
            if (!v.isNull())
                tributos::AplicarColuna(linha, receber_, c.indice, v);
        }
        return linha;
    }

private:
    struct Coluna {
        int indice;
        const db::Field *campo;
        const db::Dataset *dataset;
    };
    bool receber_;
    bool soDaLinha_ = true;
    std::vector<Coluna> colunas_;
};

// A null column leaves the row's default (0, empty text, or the null of a nullable column).
template <class Linha>
Linha lerLinha(const db::Dataset &d, bool receber, const QStringList &colunas)
{
    Linha linha;
    for (int n = 0; n < colunas.size(); ++n)
        if (const db::Field *f = d.findField(colunas[n])) {
            const QVariant v = f->value();
            if (!v.isNull())
                tributos::AplicarColuna(linha, receber, n, v);
        }
    return linha;
}

}

tributos::Item ItemDaLinha(const db::Dataset &itens, bool receber)
{
    return lerLinha<tributos::Item>(itens, receber, tributos::ColunasDoItem(receber));
}

tributos::Cabecalho CabecalhoDaLinha(const db::Dataset &mestre, bool receber)
{
    tributos::Cabecalho c = lerLinha<tributos::Cabecalho>(mestre, receber, tributos::ColunasDoCabecalho(receber));
    c.EmEdicao = mestre.state() == db::DatasetState::Edit || mestre.state() == db::DatasetState::Insert;
    return c;
}

std::vector<tributos::Item> ItensDoConjunto(db::Dataset &itens, bool receber)
{
    std::vector<tributos::Item> r;
    const Leitor<tributos::Item> leitor(itens, receber, tributos::ColunasDoItem(receber));
    for (itens.first(); !itens.eof(); itens.next())
        r.push_back(leitor.ler());
    return r;
}

std::function<tributos::Item()> LeitorDeItens(const db::Dataset &itens, bool receber, bool *soDaLinha)
{
    auto leitor = std::make_shared<const Leitor<tributos::Item>>(itens, receber, tributos::ColunasDoItem(receber));
    if (soDaLinha)
        *soDaLinha = leitor->soDaLinha();
    return [leitor] { return leitor->ler(); };
}

namespace {

// the rows whose equal writes are left out, and how many times
QHash<const db::Dataset *, int> &dispensadas()
{
    static QHash<const db::Dataset *, int> r;
    return r;
}

int todasFeitas = 0;

}

EscritasIguaisDispensadas::EscritasIguaisDispensadas(const db::Dataset *linha) : linha_(linha)
{
    if (linha_)
        ++dispensadas()[linha_];
}

EscritasIguaisDispensadas::~EscritasIguaisDispensadas()
{
    if (!linha_)
        return;
    const auto it = dispensadas().find(linha_);
    if (it != dispensadas().end() && --*it <= 0)
        dispensadas().erase(it);
}

TodasAsEscritasFeitas::TodasAsEscritasFeitas()
{
    ++todasFeitas;
}

TodasAsEscritasFeitas::~TodasAsEscritasFeitas()
{
    --todasFeitas;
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
    const bool dispensar = todasFeitas == 0 && dispensadas().contains(&linha);
    for (std::size_t i = 0; i < escritas.size(); ++i)
        if (!dispensar || !linha.holdsWritten(*campos[i], escritas[i].Valor))
            campos[i]->setValue(escritas[i].Valor);
}

}
