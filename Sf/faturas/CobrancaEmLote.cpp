#include "Sf/faturas/CobrancaEmLote.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <memory>
#include <optional>

namespace sf::faturas {

namespace {

std::unique_ptr<db::Dataset> Abrir(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&c);
    d->setSql(sql);
    for (int i = 0; i < valores.size() && i < d->params().count(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

void Executar(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size() && i < d.params().count(); ++i)
        d.params()[i].setValue(valores[i]);
    d.execSQL();
}

QVariant Texto(const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

int UltimoNumero(db::Connection &c)
{
    const auto d = Abrir(c, QStringLiteral("select scope_identity()"));
    return d->isEmpty() || d->field(0).isNull() ? 0 : d->field(0).asInteger();
}

} // namespace

std::vector<TPessoaDaCobranca> SelecionarPessoas(db::Connection &geral, const TOpcoesDaCobranca &o)
{
    const bool comClasse = !o.IgnorarClasse && !o.Classe.trimmed().isEmpty();
    QStringList condicoes;
    QVariantList valores;
    if (comClasse) {
        condicoes << QStringLiteral("classcad.classe = :CLASSE");
        valores << o.Classe.trimmed();
    }
    if (!o.Numeros.trimmed().isEmpty()) {
        TInfoCampoFiltro numcad;
        numcad.Nome = QStringLiteral("numcad");
        numcad.NomeCompleto = QStringLiteral("cadastro.numcad");
        numcad.TipoDado = db::FieldType::Integer;
        const QString filtro = MontarFiltroSQL(QStringLiteral("numcad: ") + o.Numeros.trimmed(), {numcad});
        if (!filtro.isEmpty())
            condicoes << QStringLiteral("(") + filtro + QStringLiteral(")");
    }
    QString sql = QStringLiteral("select distinct cadastro.numcad, cadastro.nomecad from cadastro");
    if (comClasse)
        sql += QStringLiteral(" inner join classcad on cadastro.numcad = classcad.numcad");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by cadastro.numcad");
    const auto d = Abrir(geral, sql, valores);
    std::vector<TPessoaDaCobranca> r;
    for (d->first(); !d->eof(); d->next())
        r.push_back({d->field(0).asInteger(), d->field(1).asString().trimmed()});
    return r;
}

int MesesDaCobranca(const QDate &emissao, const QDate &mesFinal)
{
    if (!emissao.isValid() || !mesFinal.isValid())
        return -1;
    return (mesFinal.year() - emissao.year()) * 12 + mesFinal.month() - emissao.month();
}

QString DocumentoJaGerado(int numint)
{
    return QStringLiteral("Documento a receber número ") + QString::number(numint) + QStringLiteral(" já foi gerado para esta pessoa");
}

TResultadoDaCobranca GerarCobrancas(db::Connection &c, const TModeloDeCobranca &m, const TOpcoesDaCobranca &o,
                                    const std::vector<TPessoaDaCobranca> &pessoas, TAcompanhamentoDaCobranca &a)
{
    TResultadoDaCobranca r;
    // the template's dates as the run starts: every month moves from them, whichever was saved first
    const QDate emissao = m.DATAEMI, vencimento = m.DATAVENC;
    const int meses = MesesDaCobranca(emissao, o.MesFinal);
    const bool comRegistro = !o.CodigoDaCobranca.trimmed().isEmpty() || !o.Classe.trimmed().isEmpty();
    const double valor = Arredondar(m.VALORLCTO);
    for (const TPessoaDaCobranca &p : pessoas) {
        if (a.Cancelado()) {
            r.Cancelada = true;
            break;
        }
        a.Pessoa(p);
        for (int i = 0; i <= meses; ++i) {
            if (a.Cancelado()) {
                r.Cancelada = true;
                break;
            }
            const QDate venc = SomarMeses(vencimento, i);
            const QDate emi = o.FixarEmissao ? emissao : SomarMeses(emissao, i);
            int numint = 0;
            QString erro;
            try {
                if (valor <= kTolerancia)
                    throw EErro(QString::fromUtf8(ValorNaoPositivo));
                db::TransactionGuard transacao(c);
                if (o.VerificarDuplicidade) {
                    const auto dup = Abrir(c, QStringLiteral("select top 1 numint from docrec where cliente = :NUMCAD and datavenc = :DATAVENC "
                                                             "and Valorlcto = :VALORLCTO and coddoc = :CODDOC"),
                                           {p.Numcad, venc, valor, m.CODDOC.trimmed()});
                    if (!dup->isEmpty())
                        throw EErro(DocumentoJaGerado(dup->field(0).asInteger()));
                }
                int registro = r.Registro;
                if (comRegistro && registro == 0) {
                    Executar(c, QString::fromUtf8("insert into [Cobrança] ([Código], [Descrição], Data) values (:CODIGO, :DESCRICAO, getdate())"),
                             {Texto(o.CodigoDaCobranca), Texto(o.Classe)});
                    registro = UltimoNumero(c);
                    if (registro < 1)
                        throw EErro(QStringLiteral("O registro da geração de cobrança não foi gravado"));
                }
                Executar(c, QString::fromUtf8("insert into DOCREC (CLIENTE, CODDOC, OPERACAO, HISTORICO, FILIAL, LOCAL, CODCONTA, DATAEMI, DATAVENC, "
                                              "VALOR, VALORLCTO, SITPGTO, [Cobrança]) values (:CLIENTE, :CODDOC, :OPERACAO, :HISTORICO, :FILIAL, "
                                              ":LOCAL, :CODCONTA, :DATAEMI, :DATAVENC, :VALOR, :VALORLCTO, 'P', :COBRANCA)"),
                         {p.Numcad, Texto(m.CODDOC), Texto(m.OPERACAO), Texto(m.HISTORICO), Texto(m.FILIAL), Texto(m.LOCAL), Texto(m.CODCONTA),
                          emi, venc, valor, valor, registro > 0 ? QVariant(registro) : QVariant()});
                numint = UltimoNumero(c);
                if (numint < 1)
                    throw EErro(QString::fromUtf8(falhas::NumeracaoDoDestino));
                double total = 0;
                for (const auto &l : m.Categorias)
                    total += l.Valor;
                for (const TLinhaDeClassificacao &l : total > kTolerancia ? Ratear(valor, total, m.Categorias) : std::vector<TLinhaDeClassificacao>{})
                    Executar(c, QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (:NUMDOC, :CONTAEV, :VALOR)"),
                             {numint, l.Conta, l.Valor});
                total = 0;
                for (const auto &l : m.Centros)
                    total += l.Valor;
                for (const TLinhaDeClassificacao &l : total > kTolerancia ? Ratear(valor, total, m.Centros) : std::vector<TLinhaDeClassificacao>{})
                    Executar(c, QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (:NUMDOC, :CONTACC, :CONTAEV, :VALOR)"),
                             {numint, l.Conta, Texto(l.Categoria), l.Valor});
                a.Gravando(p, i);
                transacao.commit();
                r.Registro = registro;
            } catch (const std::exception &e) {
                numint = 0;
                erro = MensagemDaExcecao(e);
            }
            if (numint > 0) {
                ++r.Gerados;
                r.Documentos << numint;
            } else {
                ++r.Falhas;
            }
            a.Documento(p, i, numint, erro);
        }
        if (r.Cancelada)
            break;
    }
    return r;
}

} // namespace sf::faturas
