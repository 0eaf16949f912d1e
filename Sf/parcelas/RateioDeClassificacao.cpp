/*
 * Splits money over cost centres and works, and keeps a document's category lines in step with
 * their cost-centre lines. TabelaDeRateio supplies percentages to RatearCentrosDeCusto, which
 * appends a row for each share and, given a list of works, has RatearPorObras divide that row
 * again. GravarClassificacao validates an edited buffer before copying it into the category and
 * cost-centre datasets, and ExcluirClassificacao removes a category with its rows. Category and
 * cost-centre rows are tied just by the CONTAEV text, and amounts are rounded row by row, with
 * leftovers put on a last row.
 */
#include "Sf/parcelas/RateioDeClassificacao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/editor/LeituraDoDocumento_p.h"

#include <cmath>

namespace sf {

using namespace leitura;

namespace {

constexpr double tol = ToleranciaValor;

// A column the dataset lacks is skipped silently, which lets the same code fill targets with
// different sets of columns.
void Definir(db::Dataset &d, const QString &campo, const QVariant &valor)
{
    if (db::Field *f = d.findField(campo))
        f->setValue(valor);
}

// Accounts match regardless of case and outer blanks, so " a1" equals "A1".
bool MesmaConta(const QString &a, const QString &b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

} // namespace

void AdicionarNaListaRateio(ListaRateio &lista, const QString &categoria, int obra, double valor)
{
    // A work number of zero or less means no work, and the value does not enter the list.
    if (obra <= 0)
        return;
    lista.push_back({categoria.left(20), obra, valor, 0});
}

std::vector<LinhaDeRateio> TabelaDeRateio(const QString &categoria, const QString &codigo)
{
    // The percentages come from the code given, else from the code on the category's EVENTO
    // record, else from the category's own rows in RatCCCat. The order by cost centre matters,
    // because the last row read is the one that takes the remainder in RatearCentrosDeCusto.
    QString k = codigo.trimmed();
    if (k.isEmpty())
        k = PrimeiroValor(QStringLiteral("select Rateio from EVENTO where CONTAEV = :C"), {categoria}).toString().trimmed();
    std::vector<LinhaDeRateio> linhas;
    std::unique_ptr<db::Dataset> d =
        k.isEmpty() ? Consulta(QStringLiteral("select CONTACC as ContaCC, PERCENTUAL as Porcentual from RatCCCat "
                                              "where CONTAEV = :C order by CONTACC"),
                               {categoria})
                    : Consulta(QStringLiteral("select [Centro de Custos] as ContaCC, Porcentual from RatPorcentuais "
                                              "where [Código] = :K order by [Centro de Custos]"),
                               {k});
    const bool comCategoria = d->findField(QStringLiteral("Categoria")) != nullptr;
    for (d->first(); !d->eof(); d->next())
        linhas.push_back({Texto(*d, "ContaCC"), Numero(*d, "Porcentual"),
                          comCategoria ? Valor(*d, "Categoria") : QVariant()});
    return linhas;
}

// Divides the current row of alvo, which must already be posted on the row to split. Works are
// weighted by their values: 100.00 over three works of equal value gives 33.33, 33.33 and 33.34.
void RatearPorObras(db::Dataset &alvo, const QString &categoria, const ListaRateio &obras)
{
    std::vector<const ItemRateioObra *> daCategoria;
    double total = 0;
    for (const ItemRateioObra &i : obras)
        if (MesmaConta(i.Categoria, categoria)) {
            daCategoria.push_back(&i);
            total += i.Valor;
        }
    // With no value to weigh by, the row stays whole, and the division by total below is never
    // reached with zero.
    if (total <= tol)
        return;
    const double antes = Numero(alvo, "VALOR");
    // Read before the loop, because append() makes a new blank row current and the account and
    // cost centre could no longer be taken from the original.
    const QVariant conta = Valor(alvo, "CONTAEV"), centro = Valor(alvo, "CONTACC");
    // Each work's share is rounded; the last takes what the others leave, so they add up.
    double dado = 0;
    for (size_t n = 0; n < daCategoria.size(); ++n) {
        const double parte = n + 1 == daCategoria.size() ? Arredondar(antes - dado) : Arredondar(antes * daCategoria[n]->Valor / total);
        dado += parte;
        // The first work reuses the original row, so its full value is replaced by a share rather
        // than counted again beside the new rows.
        if (n == 0) {
            if (!alvo.isEditing())
                alvo.edit();
        } else {
            alvo.append();
            Definir(alvo, QStringLiteral("CONTAEV"), conta);
            Definir(alvo, QStringLiteral("CONTACC"), centro);
        }
        Definir(alvo, QStringLiteral("Obra"), daCategoria[n]->Obra);
        Definir(alvo, QStringLiteral("VALOR"), parte);
        alvo.post();
    }
}

void RatearCentrosDeCusto(const QString &categoria, double valor, db::Dataset &alvo, const QString &codigo,
                          const std::vector<LinhaDeRateio> *tabela, const ListaRateio *obras)
{
    std::vector<LinhaDeRateio> lida;
    // A table passed by the caller takes precedence, and codigo is then not consulted.
    if (!tabela) {
        lida = TabelaDeRateio(categoria, codigo);
        tabela = &lida;
    }
    const bool alvoComCategoria = alvo.findField(QStringLiteral("CONTAEV")) != nullptr;
    const auto contaDe = [&](const LinhaDeRateio &l) {
        // A table row that names its own category overrides the one requested.
        return !l.Categoria.isNull() ? l.Categoria : QVariant(categoria);
    };
    const auto novaLinha = [&](const LinhaDeRateio &l, double v) {
        alvo.append();
        if (alvoComCategoria)
            Definir(alvo, QStringLiteral("CONTAEV"), contaDe(l));
        Definir(alvo, QStringLiteral("CONTACC"), l.ContaCC);
        Definir(alvo, QStringLiteral("VALOR"), v);
        alvo.post();
        // The row has just been posted and is current, which is what RatearPorObras expects.
        if (obras)
            RatearPorObras(alvo, contaDe(l).toString(), *obras);
    };
    double restante = valor;
    const LinhaDeRateio *ultima = nullptr;
    for (const LinhaDeRateio &l : *tabela) {
        // Shares are money: rounded each, the remainder going to the last cost centre below.
        const double parcela = Arredondar(valor * l.Porcentual * 0.01);
        // Set even for rows skipped below, so the remainder can go to a cost centre that got no
        // share. With 100 split 60% and 50%, the first takes 60, the second's 50 exceeds the 40
        // left and is skipped, and that 40 then becomes its row.
        ultima = &l;
        // a row whose share passes what is left is skipped
        if (parcela - restante < tol && !l.ContaCC.trimmed().isEmpty()) {
            novaLinha(l, parcela);
            restante = Arredondar(restante - parcela);
        }
    }
    if (restante > tol && ultima && !ultima->ContaCC.trimmed().isEmpty()) {
        // The remainder is added to the current row if that is already the last cost centre's: 100
        // at 50% and 30% leaves 20, and the second row ends at 50. With works the current row
        // holds just one work's share, so the remainder gets its own row, divided among the works
        // in turn.
        if (!obras && alvo.isActive() && !alvo.isEmpty() && MesmaConta(Texto(alvo, "CONTACC"), ultima->ContaCC)) {
            alvo.edit();
            Definir(alvo, QStringLiteral("VALOR"), Numero(alvo, "VALOR") + restante);
            alvo.post();
        } else {
            novaLinha(*ultima, restante);
        }
    }
}

void GravarClassificacao(const LinhaDeClassificacao &linha, db::Dataset &buffer, db::Dataset &categorias, db::Dataset &centros)
{
    const QString conta = linha.Conta.trimmed();
    if (conta.isEmpty())
        throw EErro(QStringLiteral("Categoria não foi definida"));
    // A buffer row still being typed is posted first, so that the sum and the copy below include
    // it.
    if (buffer.isEditing())
        buffer.post();
    // The current line of a change is the only one allowed to have the category already.
    const db::Bookmark atual = (!linha.NovaLinha && !categorias.isEmpty()) ? categorias.bookmark() : db::Bookmark();
    // Kept before the category is overwritten, since the existing cost-centre rows still carry the
    // old account and are found by it.
    const QString contaAnterior = linha.NovaLinha ? QString() : Texto(categorias, "CONTAEV");
    bool repetida = false;
    for (categorias.first(); !categorias.eof(); categorias.next())
        if ((!atual || categorias.bookmark() != atual) && MesmaConta(Texto(categorias, "CONTAEV"), conta))
            repetida = true;
    // The scan ends past the last row, so the cursor must return to the line being changed before
    // it is edited.
    if (atual && categorias.bookmarkValid(atual))
        categorias.gotoBookmark(atual);
    if (repetida)
        throw EErro(QStringLiteral("Conta %1 já foi lançada").arg(linha.DescricaoDaConta.isEmpty() ? conta : linha.DescricaoDaConta));
    double somaCC = 0;
    int linhasCC = 0;
    ParaCadaLinha(buffer, [&](db::Dataset &l) {
        // Each line is rounded exactly as copiar will store it, so the check compares the amounts
        // that will really be written.
        somaCC += Arredondar(Numero(l, "VALOR"));
        ++linhasCC;
    });
    const double valor = Arredondar(linha.Valor);
    // A category without cost-centre lines is accepted with any value. This is the last check, and
    // neither target dataset has been written to so far.
    if (linhasCC > 0 && std::abs(somaCC - valor) > 0.005)
        throw EErro(QStringLiteral("Valor total dos centros de custos não confere com o valor da categoria"));

    if (linha.NovaLinha)
        categorias.append();
    else if (!categorias.isEditing())
        categorias.edit();
    const db::Bookmark daLinha = linha.NovaLinha ? db::Bookmark() : categorias.bookmark();
    Definir(categorias, QStringLiteral("VALOR"), valor);
    Definir(categorias, QStringLiteral("CONTAEV"), conta);
    categorias.post();

    // Copies the buffer's current row into l, which must already be in edit or append state. The
    // optional columns follow the flags in linha.
    const auto copiar = [&](db::Dataset &l) {
        Definir(l, QStringLiteral("CONTAEV"), conta);
        Definir(l, QStringLiteral("CONTACC"), Valor(buffer, "CONTACC"));
        Definir(l, QStringLiteral("VALOR"), Arredondar(Numero(buffer, "VALOR")));
        if (linha.ComPrevisao && !Nulo(buffer, "NUMPREV"))
            Definir(l, QStringLiteral("NUMPREV"), Valor(buffer, "NUMPREV"));
        if (linha.ComObra && !Nulo(buffer, "Obra"))
            Definir(l, QStringLiteral("Obra"), Valor(buffer, "Obra"));
        if (linha.ComReembolsavel)
            Definir(l, QStringLiteral("Reembolsavel"), Valor(buffer, "Reembolsavel"));
    };
    buffer.first();
    // A change reuses the old account's rows in order. Three old rows and two in the buffer mean
    // two overwritten and one removed; one old row and three in the buffer mean one overwritten
    // and two appended by the loop below.
    if (!linha.NovaLinha) {
        centros.first();
        while (!centros.eof()) {
            if (!MesmaConta(Texto(centros, "CONTAEV"), contaAnterior)) {
                centros.next();
                continue;
            }
            if (buffer.eof()) {
                // There is no next() here, as the loop relies on remove() leaving the cursor on
                // the following row.
                centros.remove();
                continue;
            }
            centros.edit();
            copiar(centros);
            centros.post();
            buffer.next();
            centros.next();
        }
    }
    // Continues from wherever the reuse stopped. For a new line nothing was reused, so the whole
    // buffer is appended.
    for (; !buffer.eof(); buffer.next()) {
        centros.append();
        copiar(centros);
        centros.post();
    }
    if (daLinha && categorias.bookmarkValid(daLinha))
        categorias.gotoBookmark(daLinha);
}

void ExcluirClassificacao(db::Dataset &categorias, db::Dataset &centros)
{
    if (!categorias.isActive() || categorias.isEmpty())
        return;
    // Read before the removal, after which the current row is a different one.
    const QString conta = Texto(categorias, "CONTAEV");
    categorias.remove();
    const bool todas = categorias.isEmpty();
    centros.first();
    while (centros.isActive() && !centros.eof()) {
        // Once the last category is gone, the remaining cost-centre rows go too, whatever account
        // they carry.
        if (todas || MesmaConta(Texto(centros, "CONTAEV"), conta))
            centros.remove();
        else
            centros.next();
    }
}

} // namespace sf
