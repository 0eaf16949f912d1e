#include "Cb/demonstrativos/Calculo.h"

#include "Cb/demonstrativos/Definicoes.h"
#include "Cb/demonstrativos/MotorDemonstrativo.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QHash>

#include <cmath>
#include <memory>

namespace demonstrativo {

namespace {

using TValoresDoCalculo = std::vector<std::pair<QString, QVariant>>;

std::unique_ptr<db::Dataset> LerDoCalculo(db::Connection &c, const QString &sql, const TValoresDoCalculo &valores = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&c);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    d->setSql(sql);
    for (const auto &[nome, valor] : valores)
        if (db::Param *p = d->findParam(nome)) {
            if (valor.typeId() == QMetaType::QString)
                p->setType(db::FieldType::String);
            p->setValue(valor);
        }
    d->open();
    return d;
}

QDateTime Dia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

int PlanoNoDia(db::Connection &c, const QDate &d)
{
    auto p = LerDoCalculo(c, QStringLiteral("select dbo.ObterNUMPLC(:Dia)"), {{QStringLiteral("Dia"), Dia(d)}});
    return p->isEmpty() || p->field(0).isNull() ? 0 : p->field(0).asInteger();
}

// The plan's balance date: the day before its first day, else the company's DataSaldoContabil.
QDate DataDoSaldoDoPlano(db::Connection &c, int plano)
{
    auto d = LerDoCalculo(c, QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)"), {{QStringLiteral("Plano"), plano}});
    if (!d->isEmpty() && !d->field(0).isNull())
        return d->field(0).asDateTime().date();
    auto p = LerDoCalculo(c, QStringLiteral("select DataSaldoContabil from PEMPRESA"));
    return p->isEmpty() || p->field(0).isNull() ? QDate() : p->field(0).asDateTime().date();
}

bool NumeroDoCalculo(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return std::isfinite(v.toDouble());
    default:
        return false;
    }
}

}

QDate DataDoRelatorio(const QDate &data)
{
    return data.isValid() ? QDate(data.year(), data.month(), 1).addMonths(1).addDays(-1) : QDate();
}

QString VerificarPeriodo(db::Connection &conexao, const QDate &data)
{
    if (!data.isValid())
        return QStringLiteral("Data deve ser informada");
    const QDate fim = DataDoRelatorio(data);
    const QDate saldo = DataDoSaldoDoPlano(conexao, PlanoNoDia(conexao, fim));
    if (saldo.isValid() && fim <= saldo)
        return QString::fromUtf8("Mês deve ser maior que a data de fechamento dos saldos contábeis que é ") + saldo.toString(QStringLiteral("dd/MM/yyyy"));
    return {};
}

TDemonstrativoCalculado CalcularDemonstrativoDoMes(db::Connection &conexao, const TOpcoesDoDemonstrativo &o)
{
    if (const QString recusa = VerificarPeriodo(conexao, o.Data); !recusa.isEmpty())
        throw EErro(recusa);
    TDemonstrativoCalculado r;
    r.Fim = DataDoRelatorio(o.Data);
    r.Plano = PlanoNoDia(conexao, r.Fim);
    if (r.Plano <= 0)
        throw EErro(QString::fromUtf8("Não há plano de contas em %1").arg(r.Fim.toString(QStringLiteral("dd/MM/yyyy"))));
    r.Inicio = o.SaldosAcumulados ? DataDoSaldoDoPlano(conexao, r.Plano).addDays(1) : QDate(r.Fim.year(), r.Fim.month(), 1);
    if (!r.Inicio.isValid())
        r.Inicio = QDate(1900, 1, 1);
    const QString titulo = o.Titulo.trimmed();

    // every analytic account's balance, once
    QString condicoes;
    TValoresDoCalculo valores = {{QStringLiteral("Plano"), r.Plano}, {QStringLiteral("Inicio"), Dia(r.Inicio)}, {QStringLiteral("Limite"), Dia(r.Fim.addDays(1))}};
    if (!o.Filial.trimmed().isEmpty()) {
        condicoes += QStringLiteral(" and h.Filial = :Filial");
        valores.emplace_back(QStringLiteral("Filial"), o.Filial.trimmed());
    }
    if (o.Cadastro > 0) {
        condicoes += QStringLiteral(" and l.NUMCAD = :Cadastro");
        valores.emplace_back(QStringLiteral("Cadastro"), o.Cadastro);
    }
    if (o.SCP) {
        condicoes += QStringLiteral(" and coalesce(h.SCP, 0) = :SCP");
        valores.emplace_back(QStringLiteral("SCP"), *o.SCP);
    }
    QHash<QString, double> saldos;
    for (auto s = LerDoCalculo(conexao,
                               QStringLiteral("select l.A02_CODCTA as Conta, sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end) as Saldo\n"
                                              "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                                              "inner join LCBA1 c on c.NUMPLC = l.NUMPLC and c.A01_CODCTA = l.A02_CODCTA and c.A01_TIPCTA = 'A'\n"
                                              "where l.NUMPLC = :Plano and h.Data >= :Inicio and h.Data < :Limite\n"
                                              "  and coalesce(h.Fechamento, 'N') <> 'S'%1\n"
                                              "group by l.A02_CODCTA")
                                   .arg(condicoes),
                               valores);
         !s->eof(); s->next())
        saldos[s->field(0).asString().trimmed()] += s->field(1).asFloat();
    if (o.SaldosAcumulados)
        for (auto s = LerDoCalculo(conexao,
                                   QStringLiteral("select A01_CODCTA, A01_SDOINI from LCBA1 where NUMPLC = :Plano and A01_TIPCTA = 'A' and A01_SDOINI <> 0"),
                                   {{QStringLiteral("Plano"), r.Plano}});
             !s->eof(); s->next())
            saldos[s->field(0).asString().trimmed()] += s->field(1).asFloat();

    struct TLinhaDoTitulo {
        TLinhaCalculada linha;
        bool formula = false;
    };
    std::vector<TLinhaDoTitulo> linhas;
    for (auto d = LerDoCalculo(conexao,
                               QString::fromUtf8("select Nome, [Descrição] as Descricao, [Expressão] as Expressao, Tipo from DEMONSTRATIVO "
                                                 "where Titulo = :Titulo order by Nome"),
                               {{QStringLiteral("Titulo"), titulo}});
         !d->eof(); d->next()) {
        TLinhaDoTitulo l;
        l.linha.Nome = d->fieldByName(QStringLiteral("Nome")).asString().trimmed();
        l.linha.Descricao = d->fieldByName(QStringLiteral("Descricao")).asString();
        l.linha.Expressao = d->fieldByName(QStringLiteral("Expressao")).asString().trimmed();
        l.linha.Tipo = d->fieldByName(QStringLiteral("Tipo")).asString().trimmed().toUpper();
        l.formula = l.linha.Tipo == u"F";
        linhas.push_back(std::move(l));
    }

    // account lines first, so a formula sees every account line whatever its name
    TCompilador compilador;
    for (TLinhaDoTitulo &l : linhas) {
        if (!TipoDaLinha(l.linha.Tipo).somaContas || l.linha.Tipo == u"T")
            continue;
        TCondicaoParametrizada condicao;
        if (o.Padrao) {
            condicao.texto = QStringLiteral("Demonstrativo = :NomeDaLinha");
            condicao.valores.append({QStringLiteral("NomeDaLinha"), l.linha.Nome});
        } else {
            condicao = CondicaoDaSelecao(l.linha.Expressao, QStringLiteral("A01_CODCTA"));
        }
        double soma = 0;
        if (condicao.texto.isEmpty()) {
            r.Avisos << QString::fromUtf8("A linha '%1' do demonstrativo '%2' não seleciona nenhuma conta: seu valor é 0").arg(l.linha.Nome, titulo);
        } else {
            TValoresDoCalculo v = {{QStringLiteral("Plano"), r.Plano}};
            for (const auto &[nome, valor] : condicao.valores)
                v.emplace_back(nome, valor);
            for (auto c = LerDoCalculo(conexao,
                                       QStringLiteral("select A01_CODCTA from LCBA1 where A01_TIPCTA = 'A' and NUMPLC = :Plano and (%1)").arg(condicao.texto),
                                       v);
                 !c->eof(); c->next())
                soma += saldos.value(c->field(0).asString().trimmed());
        }
        soma = std::round(soma * 100) / 100;
        l.linha.Saldo = soma;
        compilador.DefinirVariavel(l.linha.Nome, soma);
    }
    for (TLinhaDoTitulo &l : linhas) {
        if (!l.formula)
            continue;
        QVariant v;
        try {
            v = compilador.Calcular(l.linha.Expressao);
        } catch (const std::exception &e) {
            throw EErro(QString::fromUtf8("A fórmula da linha '%1' do demonstrativo '%2' não pôde ser calculada: %3")
                            .arg(l.linha.Nome, titulo, MensagemDaExcecao(e)));
        }
        if (!NumeroDoCalculo(v))
            throw EErro(QString::fromUtf8("A fórmula da linha '%1' do demonstrativo '%2' não resultou em um valor: '%3'")
                            .arg(l.linha.Nome, titulo, l.linha.Expressao));
        const double valor = std::round(v.toDouble() * 100) / 100;
        l.linha.Saldo = valor;
        compilador.DefinirVariavel(l.linha.Nome, valor);
    }
    for (TLinhaDoTitulo &l : linhas)
        if (l.linha.Tipo != u"O")
            r.Linhas.push_back(std::move(l.linha));
    return r;
}

}
