/*
 * Runs a fiscal file model over named datasets and returns the text lines it produces.
 * LinhasDoModelo builds one run object, gives it the caller's variables and executes it: top-level
 * bands go in model order, and a band with a dataset repeats for each row, followed there by its
 * detail bands. The run object is also the resolver its parsed expressions call back into, so they
 * see the variables left by earlier scripts and the row held in atual_. ConteudoDoArquivo turns
 * the finished lines into bytes.
 */
#include "fiscal/sintegra/ExecucaoDoModelo.h"

#include "Repositorio/core/Texto.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/report/Expression.h"

#include <QHash>

namespace fiscal {

namespace {

// Stored names and lookups go through the same upper-casing, which makes variable names
// case-insensitive.
QString ChaveDoModelo(const QString &nome)
{
    return nome.toUpper();
}

// One run of a template over the datasets: its variables, the parsed expressions and the lines.
class TExecucaoDoModeloFiscal : public report::Resolver {
public:
    // Expressions are parsed once here and evaluated for each row. The bands keep pointers into
    // the model, so it must outlive the run.
    TExecucaoDoModeloFiscal(TConjuntosDoModelo &gerador, const TModeloDoArquivoFiscal &modelo) : gerador_(gerador), modelo_(modelo)
    {
        for (const TBandaDoArquivo &b : modelo.Bandas) {
            Banda banda{&b, {}, {}, {}};
            if (!b.Condicao.isEmpty())
                banda.condicao = report::Expression::parse(b.Condicao);
            for (const TAtribuicao &a : b.Script)
                banda.script.push_back({ChaveDoModelo(a.Variavel), report::Expression::parse(a.Expressao)});
            for (const TCampoDoRegistro &c : b.Campos)
                banda.campos.push_back(report::Expression::parse(c.Expressao));
            bandas_.push_back(std::move(banda));
        }
        // First values are expressions too, evaluated in list order: one may use a variable listed
        // before it, not one listed after.
        for (const TVariavelDoModelo &v : modelo.Variaveis)
            variaveis_[ChaveDoModelo(v.Nome)] = report::evaluate(v.Valor, *this);
    }

    void Definir(const QString &nome, const QVariant &valor) { variaveis_[ChaveDoModelo(nome)] = valor; }

    QStringList Executar()
    {
        for (const Banda &b : bandas_) {
            // Details print only under their master. One level is followed: a band whose master is
            // itself a detail is never reached.
            if (!b.modelo->Mestre.isEmpty())
                continue;
            if (b.modelo->Totais) {
                Totais(b);
            } else if (b.modelo->Dados.isEmpty()) {
                Imprimir(b, nullptr);
            } else {
                db::Dataset &d = ConjuntoDaBanda(b);
                for (d.first(); !d.eof(); d.next()) {
                    // This has to come before the detail loop, since ConjuntoDaBanda leaves a
                    // dataset that is already open as it is.
                    gerador_.AntesDaLinhaDoMestre(d);
                    Imprimir(b, &d);
                    for (const Banda &detalhe : bandas_)
                        if (detalhe.modelo->Mestre.compare(b.modelo->Nome, Qt::CaseInsensitive) == 0) {
                            db::Dataset &dd = ConjuntoDaBanda(detalhe);
                            for (dd.first(); !dd.eof(); dd.next())
                                Imprimir(detalhe, &dd);
                        }
                }
            }
        }
        return linhas_;
    }

    bool identifier(const QString &nome, QVariant &valor) override
    {
        // the names are kept in upper case: a name written so is found without a copy
        auto it = variaveis_.constFind(nome);
        if (it == variaveis_.cend())
            it = variaveis_.constFind(ChaveDoModelo(nome));
        if (it == variaveis_.cend())
            return false;
        valor = *it;
        return true;
    }

    bool field(const QString &dataset, const QString &campo, QVariant &valor) override
    {
        // A field without a dataset name belongs to the row being printed; a named dataset is read
        // at whatever row it stands on.
        db::Dataset *d = dataset.isEmpty() ? atual_ : gerador_.Conjunto(dataset);
        if (!d)
            return false;
        // A closed dataset, or one with no current row, counts as found and gives null. Nothing is
        // opened here, so a dataset read only by bands without Dados must be open before the run.
        if (!d->isActive() || d->isEmpty() || d->eof()) {
            valor = QVariant();
            return true;
        }
        const db::Field *f = d->findField(campo);
        if (!f)
            return false;
        valor = f->value();
        return true;
    }

private:
    struct Atribuicao {
        QString variavel;
        report::Expression expressao;
    };
    struct Banda {
        const TBandaDoArquivo *modelo;
        report::Expression condicao;
        std::vector<Atribuicao> script;
        std::vector<report::Expression> campos;
    };

    db::Dataset &ConjuntoDaBanda(const Banda &b)
    {
        db::Dataset *d = gerador_.Conjunto(b.modelo->Dados);
        if (!d)
            throw db::Error(QStringLiteral("A banda %1 do modelo do arquivo fiscal lê o conjunto de dados %2, que não existe")
                                .arg(b.modelo->Nome, b.modelo->Dados));
        if (!d->isActive())
            d->open();
        return *d;
    }

    QString Registro(const Banda &b, size_t primeiro = 0)
    {
        QString linha;
        for (size_t i = primeiro; i < b.campos.size(); ++i)
            linha += TextoDoCampo(b.campos[i].evaluate(*this), b.modelo->Campos[i]);
        return linha;
    }

    void Imprimir(const Banda &b, db::Dataset *d)
    {
        atual_ = d;
        // A false or zero condition leaves before the script runs, so a skipped line is not
        // counted.
        if (!b.condicao.isEmpty()) {
            const QVariant v = b.condicao.evaluate(*this);
            if (v.typeId() == QMetaType::Bool ? !v.toBool() : report::toNumber(v) == 0)
                return;
        }
        // Assignments run in order and before the fields, so the line already shows the new
        // values.
        for (const Atribuicao &a : b.script)
            variaveis_[a.variavel] = a.expressao.evaluate(*this);
        linhas_ << Registro(b);
    }

    qlonglong Numero(const QString &nome)
    {
        QVariant v;
        return identifier(nome, v) ? qlonglong(report::toNumber(v)) : 0;
    }

    // Record 90: each type present with its count, eight to a record, then "99" with every line
    // written, the 90s included, and the number of 90s at the end.
    void Totais(const Banda &b)
    {
        atual_ = nullptr;
        QStringList pares;
        for (const QString &tipo : modelo_.TiposContados) {
            const qlonglong n = Numero(QStringLiteral("TIPO") + tipo);
            if (n > 0)
                pares << tipo.left(2).rightJustified(2, u' ') + QString::number(n).rightJustified(8, u'0');
        }
        constexpr int kParesPorRegistro = 8;
        // Rounds up: 10 types give (10 + 7) / 8 = 2 records. With no types there is still one,
        // carrying the total alone.
        const int registros = std::max<int>(1, int((pares.size() + kParesPorRegistro - 1) / kParesPorRegistro));
        variaveis_[QStringLiteral("REGISTROS")] = qlonglong(pares.size());
        variaveis_[QStringLiteral("TIPO90")] = Numero(QStringLiteral("TIPO90")) + registros;
        // The 90s are added before any is written, because the printed total covers them: 40
        // earlier lines and 2 records give 99 followed by 00000042.
        const qlonglong total = Numero(QStringLiteral("TOTAL")) + registros;
        variaveis_[QStringLiteral("TOTAL")] = total;
        const QString inicio = Registro(b);
        for (int r = 0; r < registros; ++r) {
            QString linha = inicio + pares.mid(r * kParesPorRegistro, kParesPorRegistro).join(QString());
            if (r == registros - 1)
                linha += QStringLiteral("99") + QString::number(total).rightJustified(8, u'0');
            // The number of 90s sits at position 126. With the default model's 30-character start,
            // eight pairs of 10 and the closing 10 reach 120, so 5 blanks follow.
            const int espacos = 125 - int(linha.size());
            linha += QString(std::max(0, espacos), u' ') + QString::number(registros % 10);
            linhas_ << linha;
        }
    }

    TConjuntosDoModelo &gerador_;
    const TModeloDoArquivoFiscal &modelo_;
    std::vector<Banda> bandas_;
    QHash<QString, QVariant> variaveis_;
    db::Dataset *atual_ = nullptr;
    QStringList linhas_;
};


}

QStringList LinhasDoModelo(const TModeloDoArquivoFiscal &modelo, TConjuntosDoModelo &conjuntos,
                           const std::vector<std::pair<QString, QVariant>> &variaveis)
{
    TExecucaoDoModeloFiscal e(conjuntos, modelo);
    for (const auto &[nome, valor] : variaveis)
        e.Definir(nome, valor);
    return e.Executar();
}

QByteArray ConteudoDoArquivo(const QStringList &linhas)
{
    QByteArray bytes;
    for (const QString &l : linhas)
        bytes += TextoParaAnsi(l) + "\r\n";
    return bytes;
}

}
