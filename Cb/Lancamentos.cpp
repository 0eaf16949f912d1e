#include "Cb/Lancamentos.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <cmath>

namespace {

constexpr double kTolerancia = 0.0000004;

double Arredondado(double v)
{
    return std::round(v * 100.0) / 100.0;
}

QVariant ChaveOuNulo(int chave)
{
    return chave > 0 ? QVariant(chave) : QVariant();
}

QString Moeda(double v)
{
    return QString::number(v, 'f', 2);
}

}

void ValidarLancamento(const std::vector<TLinhaContabil> &linhas, double total, bool conferirTotal)
{
    double debitos = 0, creditos = 0;
    for (const TLinhaContabil &l : linhas) {
        if (l.Conta.trimmed().isEmpty())
            throw EErro(QStringLiteral("Lançamento contábil com conta não definida"));
        if (l.Valor < -kTolerancia)
            throw EErro(QStringLiteral("Lançamento contábil com valor negativo na conta %1").arg(l.Conta));
        (l.DebitoCredito == u'D' ? debitos : creditos) += l.Valor;
    }
    if (std::abs(debitos - creditos) > 0.005)
        throw EErro(QStringLiteral("Lançamento contábil com débitos (%1) diferentes dos créditos (%2)").arg(Moeda(debitos), Moeda(creditos)));
    if (conferirTotal && std::abs(debitos - total) > 0.005)
        throw EErro(QStringLiteral("Lançamento contábil de %1 difere do total de %2").arg(Moeda(debitos), Moeda(total)));
}

int GravarLancamentoContabil(db::Connection &conexao, const QString &tipo, const QDate &data, const QString &filial,
                             const TChavesDoLancamento &chaves, const std::vector<TLinhaContabil> &linhas)
{
    db::Dataset cabecalho(QStringLiteral("LCBA2Hdr"));
    cabecalho.setConnection(&conexao);
    cabecalho.setSql(QStringLiteral("select * from LCBA2Hdr where NUMLCT=-1"));
    cabecalho.open();
    cabecalho.append();
    cabecalho.fieldByName(QStringLiteral("Data")).setValue(data.startOfDay());
    cabecalho.fieldByName(QStringLiteral("Filial")).setValue(filial.trimmed().isEmpty() ? QVariant() : QVariant(filial));
    cabecalho.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
    cabecalho.fieldByName(QStringLiteral("ChaveDocpag")).setValue(ChaveOuNulo(chaves.Docpag));
    cabecalho.fieldByName(QStringLiteral("ChaveDocrec")).setValue(ChaveOuNulo(chaves.Docrec));
    cabecalho.fieldByName(QStringLiteral("ChaveDocpagvc")).setValue(ChaveOuNulo(chaves.Docpagvc));
    cabecalho.fieldByName(QStringLiteral("ChaveDocrecvc")).setValue(ChaveOuNulo(chaves.Docrecvc));
    cabecalho.post();
    int numlct = cabecalho.lastIdentity().toInt();
    if (numlct < 1)
        numlct = cabecalho.fieldByName(QStringLiteral("NUMLCT")).value().toInt();
    if (numlct < 1)
        throw EErro(QStringLiteral("Numeração automática do lançamento contábil não foi realizada"));
    for (const TLinhaContabil &l : linhas) {
        if (std::abs(l.Valor) <= kTolerancia)
            continue;
        db::Params p;
        p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
        p.add(db::Param(QStringLiteral("CONTA"))).setValue(l.Conta);
        p.add(db::Param(QStringLiteral("DC"))).setValue(QString(l.DebitoCredito));
        p.add(db::Param(QStringLiteral("VALOR"))).setValue(l.Valor);
        p.add(db::Param(QStringLiteral("HISTORICO"))).setValue(l.Historico);
        p.add(db::Param(QStringLiteral("TIPO"))).setValue(tipo);
        conexao.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, Tipo) "
                                       "values (:NUMLCT, :CONTA, :DC, :VALOR, :HISTORICO, :TIPO)"),
                        p);
    }
    return numlct;
}

int ExcluirLancamentoContabil(db::Connection &conexao, const QString &tipo, const TChavesDoLancamento &chaves)
{
    // Each key column is matched as it stands, null against null, so the reversal of an
    // instalment never takes the header of its document or of another instalment.
    QStringList condicoes{QStringLiteral("Tipo = :TIPO")};
    db::Params p;
    p.add(db::Param(QStringLiteral("TIPO"))).setValue(tipo);
    const std::pair<const char *, int> colunas[] = {{"ChaveDocpag", chaves.Docpag}, {"ChaveDocrec", chaves.Docrec},
                                                    {"ChaveDocpagvc", chaves.Docpagvc}, {"ChaveDocrecvc", chaves.Docrecvc}};
    for (const auto &[coluna, valor] : colunas) {
        const QString nome = QString::fromLatin1(coluna);
        if (valor > 0) {
            condicoes << QStringLiteral("%1 = :%1").arg(nome);
            p.add(db::Param(nome)).setValue(valor);
        } else {
            condicoes << QStringLiteral("%1 is null").arg(nome);
        }
    }
    db::Dataset cabecalhos;
    cabecalhos.setConnection(&conexao);
    cabecalhos.setSql(QStringLiteral("select NUMLCT from LCBA2Hdr where ") + condicoes.join(QStringLiteral(" and ")));
    for (db::Param &param : p)
        cabecalhos.paramByName(param.name()).setValue(param.value());
    cabecalhos.open();
    QList<int> numeros;
    for (cabecalhos.first(); !cabecalhos.eof(); cabecalhos.next())
        numeros << cabecalhos.field(0).value().toInt();
    cabecalhos.close();
    for (int n : numeros) {
        db::Params q;
        q.add(db::Param(QStringLiteral("N"))).setValue(n);
        conexao.execute(QStringLiteral("delete from LCBA2 where A02_NUMLCT = :N"), q);
        conexao.execute(QStringLiteral("delete from LCBA2Hdr where NUMLCT = :N"), q);
    }
    return int(numeros.size());
}

QString ResolverConta(db::Connection &conexao, const QString &categoria, const QString &padrao)
{
    if (!categoria.trimmed().isEmpty()) {
        db::Dataset evento;
        evento.setConnection(&conexao);
        evento.setSql(QStringLiteral("SELECT CODCTA FROM EVENTO WHERE CONTAEV=:Categoria"));
        evento.paramByName(QStringLiteral("Categoria")).setValue(categoria.trimmed());
        evento.open();
        if (!evento.isEmpty() && !evento.field(0).value().toString().trimmed().isEmpty())
            return evento.field(0).value().toString().trimmed();
    }
    if (padrao.isEmpty())
        return {};
    db::Dataset parametro;
    parametro.setConnection(&conexao);
    parametro.setSql(QStringLiteral("select %1 from PEMPRESA").arg(padrao));
    parametro.open();
    return parametro.isEmpty() ? QString() : parametro.field(0).value().toString().trimmed();
}

std::vector<TLinhaContabil> LinhasDaQuitacao(const TDadosContabeisDaQuitacao &d)
{
    // Lines as a payable sees them; a receivable's sides are the reverse.
    const QChar deb = d.Receber ? u'C' : u'D';
    const QChar cred = d.Receber ? u'D' : u'C';
    std::vector<TLinhaContabil> linhas;
    if (d.ContaBanco.trimmed().isEmpty() || d.Categorias.empty())
        return {};
    double soma = 0;
    for (const auto &c : d.Categorias)
        soma += c.second;
    double dado = 0;
    for (size_t i = 0; i < d.Categorias.size(); ++i) {
        const auto &[conta, valor] = d.Categorias[i];
        if (conta.trimmed().isEmpty())
            return {};
        const double parte = i + 1 == d.Categorias.size()
                                 ? Arredondado(d.Valor - dado)
                                 : Arredondado(soma > kTolerancia ? d.Valor * valor / soma : d.Valor / double(d.Categorias.size()));
        dado += parte;
        linhas.push_back({conta, deb, parte, d.Historico});
    }
    const auto extra = [&](double valor, const QString &conta, QChar lado) {
        if (std::abs(valor) <= kTolerancia)
            return true;
        if (conta.trimmed().isEmpty())
            return false;
        linhas.push_back({conta, valor > 0 ? lado : (lado == deb ? cred : deb), std::abs(valor), d.Historico});
        return true;
    };
    if (!extra(d.Acrescimo, d.ContaAcrescimo, deb) || !extra(d.Desconto, d.ContaDesconto, cred) || !extra(d.Outros, d.ContaOutros, deb)
        || !extra(d.Retido, d.ContaRetencao, cred))
        return {};
    linhas.push_back({d.ContaBanco, cred, d.ValorPago, d.Historico});
    return linhas;
}

int ContabilizarQuitacao(db::Connection &conexao, const TDadosContabeisDaQuitacao &dados, bool obrigatoria)
{
    const auto linhas = LinhasDaQuitacao(dados);
    if (linhas.empty()) {
        if (obrigatoria)
            throw EErro(QStringLiteral("A contabilização da quitação é obrigatória e não há contas contábeis definidas para a conta "
                                       "bancária, as categorias do documento e os acréscimos, descontos e outros valores"));
        return 0;
    }
    ValidarLancamento(linhas, dados.Valor + std::max(dados.Acrescimo, 0.0) + std::max(dados.Outros, 0.0), false);
    return GravarLancamentoContabil(conexao, QStringLiteral("Quitação"), dados.Data, dados.Filial, dados.Chaves, linhas);
}

QDate DataDoFechamentoContabil(db::Connection &conexao)
{
    db::Dataset p;
    p.setConnection(&conexao);
    p.setSql(QStringLiteral("select DatFecContabil from PARFN"));
    p.open();
    return p.isEmpty() ? QDate() : p.field(0).value().toDateTime().date();
}

void RegistrarLancamentoEmPeriodoFechado(db::Connection &conexao, const QDate &data, const QString &autorizador, const QString &tabela,
                                         int numint, const QString &operador)
{
    const QDate fechamento = DataDoFechamentoContabil(conexao);
    if (!fechamento.isValid() || data > fechamento)
        return;
    if (autorizador.trimmed().isEmpty())
        throw EErro(QStringLiteral("A contabilidade está fechada até %1: um lançamento em %2 precisa de um autorizador")
                        .arg(fechamento.toString(QStringLiteral("dd/MM/yyyy")), data.toString(QStringLiteral("dd/MM/yyyy"))));
    db::Params p;
    p.add(db::Param(QStringLiteral("Operador"))).setValue(operador);
    p.add(db::Param(QStringLiteral("Tipo"))).setValue(QStringLiteral("Lançamento em período contábil fechado"));
    p.add(db::Param(QStringLiteral("Tabela"))).setValue(tabela);
    p.add(db::Param(QStringLiteral("Complemento")))
        .setValue(QStringLiteral("NUMINT=%1, Data=%2, Autorizador=%3").arg(numint).arg(data.toString(QStringLiteral("dd/MM/yyyy")), autorizador.trimmed()));
    conexao.execute(QStringLiteral("insert into RegMov (Operador, Tipo, Tabela, Complemento) values (:Operador, :Tipo, :Tabela, :Complemento)"), p);
}
