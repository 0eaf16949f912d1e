#include "Sf/itens/CamposDosItens.h"
#include "Sf/impostos/DadosTributariosDosItens.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QHash>

#include <bit>
#include <cmath>
#include <memory>

namespace sf {

namespace {

// the item datasets whose calculation a program holds, and how many times
QHash<const db::Dataset *, int> &retidos()
{
    static QHash<const db::Dataset *, int> r;
    return r;
}

enum class LadoDoCampo { Ambos, SoReceber, SoPagar };
enum class Banco { Empresa, Geral };

// A description read by the code the item carries.
struct Descricao {
    const char *campo;
    int tamanho;
    const char *chave;
    LadoDoCampo lado;
    Banco banco;
    const char *tabela, *coluna;   // what the database must have for the read
    const char *sql;                // one parameter, :K
};

// Read from the tables themselves, not from the lookup lists: those leave out inactive rows, and
// a document keeps showing what it was saved with.
constexpr Descricao Descricoes[] = {
    {"Codref", 20, "NUMREF", LadoDoCampo::Ambos, Banco::Empresa, "REF", "Codref", "select Codref from REF where NUMREF=:K"},
    {"IdentAuxiliar", 100, "ProdutoAuxiliar", LadoDoCampo::SoReceber, Banco::Empresa, "REF", "Ident", "select Ident from REF where NUMREF=:K"},
    {"DESCCOR", 50, "COR", LadoDoCampo::Ambos, Banco::Empresa, "COR", "Descrição", "select [Descrição] from COR where [Código]=:K"},
    {"DESCLOCIT", 40, "LOCALIT", LadoDoCampo::Ambos, Banco::Empresa, "LOCAL", "DESCLOC", "select DESCLOC from LOCAL where LOCAL=:K"},
    {"DescCategoriaIT", 60, "CategoriaIT", LadoDoCampo::Ambos, Banco::Empresa, "EVENTO", "DESCEVENTO", "select DESCEVENTO from EVENTO where CONTAEV=:K"},
    {"DescCentroCustoIT", 60, "CentroCustoIT", LadoDoCampo::Ambos, Banco::Empresa, "LCBA9", "A09_DESCST", "select A09_DESCST from LCBA9 where CONTACC=:K"},
    {"DESCCODFISIT", 60, "CODFIS", LadoDoCampo::Ambos, Banco::Geral, "CODFIS", "DESCCOD", "select DESCCOD from CODFIS where CODFIS=:K"},
    {"DescNatOpe", 60, "NaturezaOperaçãoEFD", LadoDoCampo::Ambos, Banco::Empresa, "NaturezaOperação", "DESCR_NAT",
     "select DESCR_NAT from [NaturezaOperação] where COD_NAT=:K"},
    {"DESRESBEM", 60, "BEM", LadoDoCampo::Ambos, Banco::Empresa, "BENS", "DESRESBEM", "select DESRESBEM from BENS where NUMBEM=:K"},
    {"DescricaocClassTrib", 250, "cClassTrib", LadoDoCampo::Ambos, Banco::Empresa, "cClassTrib", "Descricao", "select Descricao from cClassTrib where cClassTrib=:K"},
    {"NomeObra", 60, "Obra", LadoDoCampo::SoPagar, Banco::Empresa, "vObra", "Nome", "select Nome from vObra where [Número]=:K"},
    {"ProdutoFinal", 100, "PedVendaIt", LadoDoCampo::Ambos, Banco::Empresa, "PedVendaIt", "Id_Item",
     "select Ref.Ident + coalesce(' Cor: ' + c.[Descrição], '') from PedVendaIt inner join Ref on Ref.NUMREF = PedVendaIt.NUMREF\n"
     "left join COR c on c.[Código] = PedVendaIt.COR where PedVendaIt.Id_Item=:K"},
    {"NumRequisicao", 0, "RequisiçãoIt", LadoDoCampo::SoReceber, Banco::Empresa, "RequisiçãoIt", "Número",
     "select [Número] from [RequisiçãoIt] where [Id_RequisiçãoIt]=:K"},
};

const QString kValorTotal = QStringLiteral("Valor Total");
const QString kDadosTributarios = QStringLiteral("DadosTributarios");

bool DoLado(LadoDoCampo lado, bool receber)
{
    return lado == LadoDoCampo::Ambos || (lado == LadoDoCampo::SoReceber) == receber;
}

// The descriptions already read, by field and code: the rows of a document share few codes. A
// table or column the database lacks leaves its description empty, asked once.
class LeiturasDasDescricoes {
public:
    QVariant Ler(const Descricao &d, const QString &campo, const QVariant &chave)
    {
        if (chave.isNull() || (chave.typeId() == QMetaType::QString && chave.toString().trimmed().isEmpty()))
            return {};
        if (falhas_.contains(campo))
            return {};
        const QString k = campo + u'\x1f' + chave.toString().trimmed();
        if (const auto i = lidas_.constFind(k); i != lidas_.cend())
            return i.value();
        QVariant valor;
        if (ModuloDados) {
            db::Connection &conexao = d.banco == Banco::Geral ? ModuloDados->Geral : ModuloDados->Empresa;
            // asked of the catalogue, not by a failing read: inside a save's transaction a
            // failed statement would spoil the transaction on some engines
            if (!TemColuna(conexao, d)) {
                falhas_.insert(campo);
                return {};
            }
            try {
                db::Dataset q;
                q.setLockType(db::LockType::ReadOnly);
                q.setConnection(&conexao);
                q.setSql(QString::fromUtf8(d.sql));
                q.paramByName(QStringLiteral("K")).setValue(chave);
                q.open();
                if (!q.isEmpty())
                    valor = q.field(0).value();
            } catch (const std::exception &) {
                falhas_.insert(campo);
                return {};
            }
        }
        lidas_.insert(k, valor);
        return valor;
    }

private:
    static bool TemColuna(db::Connection &conexao, const Descricao &d)
    {
        if (!conexao.isConnected())
            return false;
        const QString coluna = QString::fromUtf8(d.coluna);
        for (const db::ColumnInfo &c : conexao.catalog().columns(QString::fromUtf8(d.tabela)))
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    QHash<QString, QVariant> lidas_;
    QSet<QString> falhas_;
};

// "Rótulo: valor" of each tax entry the item has filled, as the grid's cell shows them.
QString TextoDosDadosTributarios(const std::vector<const db::Field *> &campos)
{
    QStringList partes;
    for (const db::Field *f : campos)
        if (f && !f->isNull()) {
            const QString texto = f->displayText().trimmed();
            if (!texto.isEmpty())
                partes << f->displayLabel() + QStringLiteral(": ") + texto;
        }
    return partes.join(QStringLiteral("; ")).left(500);
}

// A field the calculation reads and the value it held.
struct Entrada {
    const db::Field *campo;
    QVariant valor;
    QString rotulo, formato, mascara;   // how a text entry shows it
};

bool MesmoValor(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    // a number's text tells its sign of zero apart, which == does not
    if (a.typeId() == QMetaType::Double)
        return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    return a == b;
}

struct UltimoCalculo {
    std::vector<Entrada> entradas;
    QVariantList saidas;   // the descriptions, the total and the text, in that order
};

// The last calculation by the item's product: a pass over the rows (the save's key written into
// each) works each one out again from the values it last had, where a single last calculation is
// always the row before's. One found is only taken when every field it read holds the same value.
struct CalculosPorProduto {
    UltimoCalculo semProduto;
    QHash<QString, UltimoCalculo> porProduto;
    static constexpr qsizetype kLimite = 4096;
    UltimoCalculo &Do(const QString &produto)
    {
        if (produto.isEmpty())
            return semProduto;
        if (porProduto.size() >= kLimite && !porProduto.contains(produto))
            porProduto.clear();
        return porProduto[produto];
    }
    void Esquecer()
    {
        semProduto = UltimoCalculo();
        porProduto.clear();
    }
};

// The fields the calculation reads and writes, found by name once for the fields the dataset
// has: it runs at every value a row stores.
struct CamposDoCalculo {
    quint64 geracao = 0;
    std::vector<const db::Field *> chaves;   // one per declared description
    const db::Field *qtde = nullptr, *valor = nullptr;
    std::vector<const db::Field *> tributarios;
    std::vector<db::Field *> saidas;   // as UltimoCalculo::saidas
};

} // namespace

double ValorTotalDoItem(const QVariant &quantidade, const QVariant &valorUnitario)
{
    if (quantidade.isNull() || valorUnitario.isNull())
        return 0;
    return std::round(quantidade.toDouble() * valorUnitario.toDouble() * 10000.0) / 10000.0;
}

void AdicionarCamposDosItens(db::Dataset &itens)
{
    if (itens.isActive() || itens.findField(kValorTotal))
        return;
    const bool receber = itens.name().compare(QStringLiteral("qryDocrecit"), Qt::CaseInsensitive) == 0;
    // the names made once: the calculation runs at every change of a row
    struct Declarada {
        const Descricao *descricao;
        QString campo, chave;
    };
    std::vector<Declarada> declaradas;
    for (const Descricao &d : Descricoes) {
        if (!DoLado(d.lado, receber))
            continue;
        db::Field &f = d.tamanho > 0 ? itens.addField(QString::fromLatin1(d.campo), db::FieldType::String, d.tamanho)
                                     : itens.addField(QString::fromLatin1(d.campo), db::FieldType::Integer);
        f.setKind(db::FieldKind::Calculated);
        declaradas.push_back({&d, QString::fromLatin1(d.campo), QString::fromUtf8(d.chave)});
    }
    db::Field &total = itens.addField(kValorTotal, db::FieldType::Float);
    total.setKind(db::FieldKind::Calculated);
    total.setDisplayFormat(QStringLiteral("#,##0.0000"));
    itens.addField(kDadosTributarios, db::FieldType::String, 500).setKind(db::FieldKind::Calculated);

    auto leituras = std::make_shared<LeiturasDasDescricoes>();
    auto ultima = std::make_shared<CalculosPorProduto>();
    auto campos = std::make_shared<CamposDoCalculo>();
    itens.onCalcFields.chain([declaradas, leituras, ultima, campos](db::Dataset &d) {
        // a row being filled under a hold: its post works the fields out
        if ((d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert) && retidos().contains(&d))
            return;
        CamposDoCalculo &c = *campos;
        if (c.geracao != d.fieldsGeneration()) {
            c.chaves.clear();
            for (const Declarada &x : declaradas)
                c.chaves.push_back(d.findField(x.chave));
            c.qtde = d.findField(QStringLiteral("QTDE"));
            c.valor = d.findField(QStringLiteral("VALOR"));
            c.tributarios.clear();
            for (const QString &nome : EntradasDosDadosTributarios())
                c.tributarios.push_back(d.findField(nome));
            c.saidas.clear();
            for (const Declarada &x : declaradas)
                c.saidas.push_back(&d.fieldByName(x.campo));
            c.saidas.push_back(&d.fieldByName(kValorTotal));
            c.saidas.push_back(&d.fieldByName(kDadosTributarios));
            c.geracao = d.fieldsGeneration();
            // what was read the last time was read of fields that may be gone
            ultima->Esquecer();
        }
        const db::Field *produto = c.chaves.empty() ? nullptr : c.chaves.front();   // NUMREF
        const QVariant *guardado = produto ? d.heldValueOf(*produto) : nullptr;
        UltimoCalculo &u = ultima->Do(guardado ? guardado->toString() : produto ? produto->asString() : QString());
        // The calculation runs at every value a row stores, most of them none it reads: what it
        // read the last time, field by field, gives again what it gave then (a description read
        // stays read, the text is the same fields' texts).
        bool igual = !u.saidas.isEmpty();
        size_t lidos = 0;
        std::vector<Entrada> entradas;   // made only once one differs from the last time
        auto ler = [&](const db::Field *f, bool texto = false) {
            // the value the row holds, not a copy, where it holds it so
            QVariant copia;
            const QVariant *guardado = f ? d.heldValueOf(*f) : nullptr;
            if (!guardado) {
                if (f)
                    copia = f->value();
                guardado = &copia;
            }
            const QVariant &v = *guardado;
            // how a field shows matters only to a value the text shows: a null one is left out
            const bool mostrado = f && texto && !v.isNull();
            if (igual) {
                const Entrada *e = lidos < u.entradas.size() ? &u.entradas[lidos] : nullptr;
                igual = e && e->campo == f && MesmoValor(e->valor, v)
                        && (!mostrado || (e->rotulo == f->displayLabel() && e->formato == f->displayFormat() && e->mascara == f->editMask()));
                if (!igual) {
                    entradas.reserve(u.entradas.size() + 1);
                    entradas.assign(u.entradas.begin(), u.entradas.begin() + qsizetype(std::min(lidos, u.entradas.size())));
                }
            }
            if (!igual) {
                if (mostrado)
                    entradas.push_back({f, v, f->displayLabel(), f->displayFormat(), f->editMask()});
                else
                    entradas.push_back({f, v, {}, {}, {}});
            }
            ++lidos;
        };
        for (const db::Field *f : c.chaves)
            ler(f);
        ler(c.qtde);
        ler(c.valor);
        for (const db::Field *f : c.tributarios)
            ler(f, true);
        if (!igual || lidos != u.entradas.size()) {
            u.saidas.clear();
            for (size_t i = 0; i < declaradas.size(); ++i) {
                const Declarada &x = declaradas[i];
                u.saidas.push_back(c.chaves[i] ? leituras->Ler(*x.descricao, x.campo, c.chaves[i]->value()) : QVariant());
            }
            u.saidas.push_back(c.qtde && c.valor && !c.qtde->isNull() && !c.valor->isNull()
                                   ? QVariant(ValorTotalDoItem(c.qtde->value(), c.valor->value()))
                                   : QVariant());
            u.saidas.push_back(TextoDosDadosTributarios(c.tributarios));
            u.entradas = std::move(entradas);
        }
        for (size_t i = 0; i < c.saidas.size(); ++i)
            c.saidas[i]->setValue(u.saidas[qsizetype(i)]);
    });
}

CamposDosItensRetidos::CamposDosItensRetidos(const db::Dataset *itens) : itens_(itens)
{
    if (itens_)
        ++retidos()[itens_];
}

CamposDosItensRetidos::~CamposDosItensRetidos()
{
    if (!itens_)
        return;
    const auto it = retidos().find(itens_);
    if (it != retidos().end() && --*it <= 0)
        retidos().erase(it);
}

void AdicionarCamposDosItens(TEdicaoDocFinanceiro &e)
{
    for (const char *nome : {"qryDocrecit", "qryDocpagit"})
        if (db::Dataset *itens = e.Conjunto(QString::fromLatin1(nome)))
            AdicionarCamposDosItens(*itens);
}

} // namespace sf
