/*
 * Builds four fixed-width text files in memory from the accounting database, then writes them out
 * together. ExecutarExportacaoSinco checks the options, has MontarArquivosSinco fill one byte
 * buffer per layout and hands the buffers to GravarArquivosSinco. A layout's index in
 * LeiautesSinco ties the steps together: the same number picks the fields, the buffer and the file
 * name. The buffers are complete before an output file is opened, so a database error or an amount
 * too wide stops the run before the folder is touched.
 */
#include "fiscal/ecd/GeracaoSinco.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/os/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <memory>
#include <optional>

namespace fiscal::ecd {

namespace {

constexpr auto D = TAlinhamentoSinco::Direita;
constexpr auto E = TAlinhamentoSinco::Esquerda;

// An invalid date gives an empty text, which the zero fill of the date fields turns into
// "00000000"; 5 March 2024 gives "05032024".
QString DiaSinco(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

// The column may arrive as a date with time, a date or text. From text only the first ten
// characters count, so "2024-03-05 00:00:00" is read as 2024-03-05; what cannot be read becomes an
// invalid date.
QDate DiaDaColunaSinco(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDateTime::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd")).date();
}

}

// Equals the length of the line LinhaSinco returns, since each value there is cut or filled to its
// width: 8 + 28 + 45 = 81 for the cost centres.
int TLeiauteSinco::Largura() const
{
    int n = 0;
    for (const TCampoSinco &c : Campos)
        n += c.Largura;
    return n;
}

const std::vector<TLeiauteSinco> &LeiautesSinco()
{
    // The order of the entries is the index the other functions use, so a layout moved here must
    // move there too. LinhaSinco places fields by order and width and does not read Posicao, which
    // has to be kept in step by hand: SITSALDO at 54 with width 1 puts DEBITOS at 55. Names hold
    // accented letters and are decoded as UTF-8 for messages.
    static const std::vector<TLeiauteSinco> l = {
        {"Plano.txt",
         {{"Data", 1, 8, D, u'0'}, {"a01_codcta", 9, 28, E, u' '}, {"a01_tipcta", 37, 1, E, u' '}, {"Superior", 38, 28, E, u' '},
          {"a01_descta", 66, 45, E, u' '}}},
        {"CentrosDeCusto.txt", {{"Data", 1, 8, D, u'0'}, {"Contacc", 9, 28, E, u' '}, {"a09_descst", 37, 45, E, u' '}}},
        {"Balancete.txt",
         {{"MÊS", 1, 8, D, u'0'}, {"A01_CODCTA", 9, 28, E, u' '}, {"SALDO", 37, 17, D, u'0', true}, {"SITSALDO", 54, 1, E, u' '},
          {"DEBITOS", 55, 17, D, u'0', true}, {"CREDITOS", 72, 17, D, u'0', true}, {"SALDOFINAL", 89, 17, D, u'0', true},
          {"SITSALDOFINAL", 106, 1, E, u' '}}},
        {"Lancamentos.txt",
         {{"Data", 1, 8, D, u'0'}, {"Conta", 9, 28, E, u' '}, {"", 37, 28, E, u' '}, {"ContraPartida", 65, 28, E, u' '},
          {"Valor", 93, 17, D, u'0', true}, {"a02_d_c", 110, 1, E, u' '}, {"NUMLCT", 111, 12, E, u' '}, {"NUMLCT", 123, 12, E, u' '},
          {"Histórico", 135, 150, E, u' '}}},
    };
    return l;
}

// Values match fields by order. A value missing at the end of the list counts as empty and leaves
// its field all fill, while values beyond the last field are ignored.
QString LinhaSinco(const TLeiauteSinco &leiaute, const QStringList &valores)
{
    QString linha;
    for (int i = 0; i < int(leiaute.Campos.size()); ++i) {
        const TCampoSinco &c = leiaute.Campos[size_t(i)];
        const QString v = valores.value(i);
        if (v.size() > c.Largura) {
            // a text keeps its first characters; an amount cut would be another amount
            if (c.Quantia)
                throw EErro(QString::fromUtf8("O valor %1 não cabe no campo %2 de %3").arg(v, QString::fromUtf8(c.Nome), QString::fromLatin1(leiaute.Arquivo)));
            linha += v.left(c.Largura);
        } else if (c.Alinhamento == TAlinhamentoSinco::Direita) {
            // "204875" in a zero-filled field of 17 gets eleven zeros before it:
            // "00000000000204875". A value of exactly the field's width gets no fill.
            linha += QString(c.Largura - v.size(), c.Preenchimento) + v;
        } else {
            linha += v + QString(c.Largura - v.size(), c.Preenchimento);
        }
    }
    return linha;
}

// A minus sign would end up between the fill zeros and the digits, as in "000-500", so it is
// refused here. Balances come in as absolute values with their side in a field of its own; debits,
// credits and journal values come in as they are and raise when negative.
QString CentesimosSinco(qint64 centavos, const char *arquivo, const char *campo)
{
    if (centavos < 0)
        throw EErro(QString::fromUtf8("O valor %1 do campo %2 de %3 é negativo: o leiaute não tem lugar para o sinal")
                        .arg(sped::Centavos(centavos), QString::fromUtf8(campo), QString::fromLatin1(arquivo)));
    return QString::number(centavos);
}

// An empty folder gives the bare name, which is relative to the process's current directory.
// Either slash at the end counts as a separator.
QString CaminhoDoArquivoSinco(const QString &pasta, const QString &nome)
{
    const QString p = pasta.trimmed();
    if (p.isEmpty())
        return nome;
    return p.endsWith(u'/') || p.endsWith(u'\\') ? p + nome : p + u'/' + nome;
}

// An empty answer means the options are accepted. A period of one day passes, and so does an empty
// folder; a named folder must already exist, because nothing here creates it.
QString VerificarOpcoesSinco(const TOpcoesSinco &o)
{
    if (!o.DataIni.isValid() || !o.DataFim.isValid())
        return QString::fromUtf8("Data inicial e data final devem ser informadas.");
    if (o.DataFim < o.DataIni)
        return QString::fromUtf8("A data final não pode ser anterior à data inicial.");
    if (!o.Pasta.trimmed().isEmpty() && !QDir(o.Pasta.trimmed()).exists())
        return QString::fromUtf8("A pasta de trabalho '%1' não existe.").arg(o.Pasta.trimmed());
    return {};
}

std::vector<QByteArray> MontarArquivosSinco(db::Connection &conexao, const TOpcoesSinco &opcoes)
{
    const std::vector<TLeiauteSinco> &leiautes = LeiautesSinco();
    std::vector<QByteArray> arquivos(4);
    const auto linha = [&](int arquivo, const QStringList &valores) {
        // The width is applied to the text before its conversion to ANSI, and the line end comes
        // on top of it. The last line of a file has its line end too.
        arquivos[size_t(arquivo)] += TextoParaAnsi(LinhaSinco(leiautes[size_t(arquivo)], valores)) + "\r\n";
    };
    TPreparacaoContabil p(conexao, opcoes.DataIni, opcoes.DataFim, QString());
    p.Preparar();

    // every plan that started by the last day, each account with its parent
    {
        db::Dataset d;
        d.setConnection(&conexao);
        d.setLockType(db::LockType::ReadOnly);
        d.setCommandTimeout(0);
        d.setSql(QStringLiteral("select h.Data, a.A01_CODCTA, upper(a.A01_TIPCTA) as TIPCTA, dbo.ObterContaSuperior(a.NUMPLC, a.A01_CODCTA) as Superior, "
                                "a.A01_DESCTA from LCBA1 a join LCBA1Hdr h on h.NUMPLC = a.NUMPLC where h.Data < :Limite "
                                "order by a.NUMPLC, a.A01_CODCTA"));
        // The limit is midnight after the last day, and exclusive, so a plan dated at some hour of
        // the last day still enters: a period ending 31/12/2024 takes Data before 01/01/2025
        // 00:00.
        d.paramByName(QStringLiteral("Limite")).setValue(QDateTime(opcoes.DataFim.addDays(1), QTime(0, 0)));
        const auto t = [&d](const char *c) {
            const db::Field &f = d.fieldByName(QString::fromLatin1(c));
            return f.isNull() ? QString() : f.asString();
        };
        for (d.open(); !d.eof(); d.next())
            linha(0, {DiaSinco(DiaDaColunaSinco(d.fieldByName(QStringLiteral("Data")).value())), t("A01_CODCTA").trimmed(), t("TIPCTA").trimmed(),
                      t("Superior").trimmed(), t("A01_DESCTA").trimmed()});
    }
    {
        db::Dataset d;
        d.setConnection(&conexao);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by CONTACC"));
        // The query is not bound to the period and reads no date; every centre gets the period's
        // first day.
        for (d.open(); !d.eof(); d.next())
            linha(1, {DiaSinco(opcoes.DataIni), d.field(0).asString().trimmed(), d.field(1).isNull() ? QString() : d.field(1).asString().trimmed()});
    }

    // the months of every analytic account, unsigned beside their side
    p.LerLancamentos();
    const std::vector<TContaECD> contas = p.LerPlanoDeContas();
    QStringList semUso;
    // Opening balances are those at the end of the day before: a period from 01/01/2024 starts
    // from 31/12/2023.
    const std::map<QString, qint64> abertura = p.Funcoes().Saldos(opcoes.DataIni.addDays(-1), p.Plano(), false);
    // Mes is an index into Meses(). March 2024 gives "032024", which the date field of 8 fills to
    // "00032024". A balance of -15000 hundredths is written as 15000, and Sit alone tells its
    // side.
    for (const TSaldoDoMes &s : p.Acumular(contas, abertura, semUso))
        linha(2, {p.Meses()[size_t(s.Mes)].Ini.toString(QStringLiteral("MMyyyy")), s.Conta,
                  CentesimosSinco(std::llabs(s.Saldo), "Balancete.txt", "SALDO"), s.Sit, CentesimosSinco(s.Debitos, "Balancete.txt", "DEBITOS"),
                  CentesimosSinco(s.Creditos, "Balancete.txt", "CREDITOS"), CentesimosSinco(std::llabs(s.SaldoFinal), "Balancete.txt", "SALDOFINAL"),
                  s.SitFinal});
    // The empty third value keeps the unnamed field's 28 spaces, and the entry number is given
    // twice because the layout has two NUMLCT fields; dropping one would shift all that follows.
    for (const TLinhaDoRazaoContabil &r : p.LerRazao())
        linha(3, {DiaSinco(r.Data), r.Conta, QString(), r.ContraPartida, CentesimosSinco(r.Valor, "Lancamentos.txt", "Valor"), r.Lado,
                  QString::number(r.Numero), QString::number(r.Numero), r.Historico});
    return arquivos;
}

// Works in two passes: all contents are written to pending files first, and only then is each
// committed, so a failed open or write is thrown before a target is replaced. There must be no
// more contents than layouts, since the index is used on both.
void GravarArquivosSinco(const QString &pasta, const std::vector<QByteArray> &conteudos)
{
    const std::vector<TLeiauteSinco> &leiautes = LeiautesSinco();
    // each file's older bytes, so that a set cut short is put back as it was
    std::vector<std::optional<QByteArray>> anteriores;
    std::vector<std::unique_ptr<os::AtomicFile>> novos;
    for (size_t i = 0; i < conteudos.size(); ++i) {
        const QString caminho = CaminhoDoArquivoSinco(pasta, QString::fromLatin1(leiautes[i].Arquivo));
        QFile antigo(caminho);
        // An older file of zero bytes is kept as empty bytes, which is not the same as nullopt:
        // the first is written back, the second leads to removal.
        anteriores.push_back(antigo.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(antigo.readAll()) : std::nullopt);
        auto f = std::make_unique<os::AtomicFile>(caminho);
        // A write that takes fewer bytes than given counts as a failure, like a failed open.
        if (!f->open() || f->write(conteudos[i]) != conteudos[i].size())
            throw db::Error(QString::fromUtf8("Não foi possível gravar o arquivo '%1': %2").arg(caminho, f->failure().isEmpty() ? f->errorString() : f->failure()));
        novos.push_back(std::move(f));
    }
    for (size_t i = 0; i < novos.size(); ++i) {
        if (novos[i]->commit())
            continue;
        const QString falha = novos[i]->failure();
        // Only the files before i have been replaced. If the third commit fails, the first two are
        // handled here and the fourth was never committed.
        for (size_t j = 0; j < i; ++j) {
            const QString caminho = CaminhoDoArquivoSinco(pasta, QString::fromLatin1(leiautes[j].Arquivo));
            if (!anteriores[j]) {
                QFile::remove(caminho);
                continue;
            }
            os::AtomicFile volta(caminho);
            if (volta.open())
                volta.write(*anteriores[j]), volta.commit();
        }
        throw db::Error(QString::fromUtf8("Não foi possível gravar o arquivo '%1': %2")
                            .arg(CaminhoDoArquivoSinco(pasta, QString::fromLatin1(leiautes[i].Arquivo)), falha));
    }
}

TResultadoECD ExecutarExportacaoSinco(db::Connection &conexao, const TOpcoesSinco &opcoes)
{
    TResultadoECD r;
    r.mensagem = VerificarOpcoesSinco(opcoes);
    if (!r.mensagem.isEmpty())
        return r;
    try {
        // The argument is evaluated before the call, so the building is finished when the writing
        // starts.
        GravarArquivosSinco(opcoes.Pasta, MontarArquivosSinco(conexao, opcoes));
    } catch (const std::exception &e) {
        r.desfecho = TDesfechoECD::NaoGerado;
        r.mensagem = QString::fromUtf8("Os arquivos não foram gerados: %1").arg(MensagemDaExcecao(e));
        return r;
    }
    r.desfecho = TDesfechoECD::Gerado;
    r.mensagem = QString::fromUtf8("Arquivos gerados com sucesso!");
    return r;
}

}
