/*
 * Reads the bank's return files and dates the confirmation of the payments they answer for. Each
 * file found in the accounts' folders is parsed whole and tied to an account by its header; then,
 * in one transaction, each record is compared with the stored payment and, if it agrees, the date
 * is written. A file refused while being read, or undone by a failure in its transaction, leaves a
 * single line in the result, and the run goes on with the next. Cancelling is checked before each
 * file and each record, and keeps what was confirmed until then. A file leaves its folder only
 * when every record in it was confirmed for the first time.
 */
#include "banking/pagamentos/RetornoPagamentoBradesco.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "banking/pagamentos/LeiauteBradesco.h"
#include "banking/pagamentos/TabelasDoPagamentoEscritural.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// A record with its CR LF: the distance from the start of one record to the next.
constexpr int kRegistro = TamanhoRegistroBradesco + 2;

// Cnpj stays as text because it is cut by position, 8, 4 and 2 characters, to be compared with the
// header.
struct TContaDoRetorno {
    int Codigo = 0;
    QString Pasta, Cnpj;
};

struct TRegistroLido {
    int Linha = 0;
    TValoresDoRegistro Valores;
};

// With Existe false the other members keep their defaults and mean nothing. An invalid Envio means
// not sent, and an invalid Confirmacao not yet confirmed.
struct TPagamentoEnviado {
    bool Existe = false;
    QDate Envio, Confirmacao;
    double Valor = 0;
    QString Tipo;
};

// An origin without a table and a key without a row both come back with Existe false, so the
// caller reports them alike as not found.
TPagamentoEnviado LerPagamento(db::Connection &empresa, const QString &origem, qint64 id)
{
    TPagamentoEnviado p;
    const TTabelaDoPagamento *t = TabelaDoPagamento(origem);
    if (!t)
        return p;
    db::Dataset d;
    d.setConnection(&empresa);
    // Only the table and column names, taken from the origin's entry, go into the text; the key
    // from the file goes as a parameter. The aliases let the same reading below serve every
    // origin.
    d.setSql(QStringLiteral("select %2 as Envio, DataConfirmacaoPgtoEsc as Confirmacao, %3 as Valor, PgtoEscTipMov as Tipo from %1 where %4 = :ID")
                 .arg(QString::fromUtf8(t->Tabela), QString::fromUtf8(t->Envio), QString::fromUtf8(t->Valor), QString::fromUtf8(t->Chave)));
    d.paramByName(QStringLiteral("ID")).setValue(id);
    d.open();
    if (d.isEmpty())
        return p;
    p.Existe = true;
    p.Envio = d.fieldByName(QStringLiteral("Envio")).asDateTime().date();
    p.Confirmacao = d.fieldByName(QStringLiteral("Confirmacao")).asDateTime().date();
    p.Valor = d.fieldByName(QStringLiteral("Valor")).asFloat();
    p.Tipo = d.fieldByName(QStringLiteral("Tipo")).asString();
    return p;
}

// The whole file is read before anything is confirmed: a cut or garbled file is refused at
// its first bad line, and the bank's next copy is read whole again.
std::vector<TRegistroLido> LerArquivo(const QByteArray &bytes, TValoresDoRegistro &header)
{
    std::vector<TRegistroLido> registros;
    bool fim = false;
    int linha = 0;
    // Stops at the final record; whatever follows it in the file is not looked at.
    for (qsizetype pos = 0; pos < bytes.size() && !fim; pos += kRegistro) {
        ++linha;
        const auto recusar = [linha](const QString &motivo) {
            throw EErro(QString::fromUtf8("Linha %1: %2").arg(linha).arg(motivo));
        };
        // Has to come before the view is made, which would otherwise reach beyond the end of the
        // bytes.
        if (bytes.size() - pos < kRegistro)
            recusar(QString::fromUtf8("registro com %1 caracteres, devia ter %2").arg(bytes.size() - pos).arg(kRegistro));
        const QByteArrayView r(bytes.constData() + pos, kRegistro);
        // The line end must be exactly in its place and nowhere inside the record: one character
        // too many or too few would shift all the fields that follow.
        if (r.sliced(TamanhoRegistroBradesco, 2) != "\r\n" || r.first(TamanhoRegistroBradesco).contains('\n')
            || r.first(TamanhoRegistroBradesco).contains('\r'))
            recusar(QString::fromUtf8("fim de linha não é CR LF na posição %1").arg(TamanhoRegistroBradesco + 1));
        const char tipo = r[0];
        try {
            // The header is accepted only as the first line; a type '0' further on ends up as an
            // unknown type.
            if (linha == 1) {
                if (tipo != '0')
                    recusar(QString::fromUtf8("o arquivo não começa pelo header"));
                header = LerCampos(r, CamposDoHeaderDeRetornoBradesco());
            } else if (tipo == '9') {
                fim = true;
            } else if (tipo == '1') {
                registros.push_back({linha, LerCampos(r, CamposDoRetornoBradesco())});
            } else {
                recusar(QString::fromUtf8("tipo de registro '%1' desconhecido").arg(QChar::fromLatin1(tipo)));
            }
        } catch (const EErro &e) {
            // The refusals above are thrown inside this same try and already carry the line
            // number, so they pass on unchanged. Errors from reading the fields have none and get
            // it here.
            const QString m = QString::fromUtf8(e.what());
            if (m.startsWith(QStringLiteral("Linha ")))
                throw;
            recusar(m);
        }
    }
    if (!fim)
        throw EErro(QString::fromUtf8("Linha %1: falta o registro final").arg(linha + 1));
    return registros;
}

// The reasons the record is not a confirmation of what was sent, joined by "/"; empty when
// it passes. `antes` tells a payment confirmed by an earlier return.
QString Conferir(const TValoresDoRegistro &v, const QString &tipoRetorno, const TPagamentoEnviado &p, bool &antes)
{
    QStringList m;
    const QString origem = v[QStringLiteral("Origem")].toString();
    const qint64 id = v[QStringLiteral("IdLcto")].toLongLong();
    // Padded to ten characters so that the five codes of two can be cut by position even when the
    // file brings fewer.
    const QString ocorrencias = v[QStringLiteral("Ocorrencias")].toString().leftJustified(10, u' ');
    if (!p.Existe) {
        m << QString::fromUtf8("Registro do documento pago enviado não encontrado: %1 %2").arg(origem).arg(id);
    } else {
        if (!p.Envio.isValid())
            m << QString::fromUtf8("Documento ainda não foi enviado para pagamento");
        else if (p.Confirmacao.isValid()) {
            // Leaves before the other comparisons: for a payment already confirmed, neither the
            // amount, the type nor the bank's codes are checked.
            antes = true;
            return {};
        }
        const double valor = v[QStringLiteral("Valor")].toDouble();
        if (!ValoresIguais(valor, p.Valor))
            m << QString::fromUtf8("Valor do pagamento que é de %1 não confere com o valor do documento original").arg(FormatarMoeda(valor));
        const QString tipo = v[QStringLiteral("TipoMov")].toString();
        // Only the first character of the stored type is compared with the one the bank returned.
        if (tipo != p.Tipo.left(1)) {
            const QString banco = tipo == u"0" ? QString::fromUtf8("0-Inclusão") : tipo == u"5" ? QString::fromUtf8("5-Alteração")
                                  : tipo == u"9" ? QString::fromUtf8("9-Exclusão") : QStringLiteral("Indefinido");
            m << QString::fromUtf8("Tipo de informação ao banco não confere, pelo banco está como ") + banco;
        }
        // "BDHA" gives "BD", "HA" and three blank pairs.
        QStringList codigos;
        for (int i = 0; i < 5; ++i)
            codigos << ocorrencias.mid(i * 2, 2);
        const bool agendamento = codigos.contains(QStringLiteral("BD")) || codigos.contains(QStringLiteral("HA"));
        // A return of type 1 needs BD or HA among its codes, and one of type 2 needs BW. With
        // another type in the header nothing is required here.
        if ((tipoRetorno == u"1" && !agendamento) || (tipoRetorno == u"2" && !codigos.contains(QStringLiteral("BW"))))
            m << QString::fromUtf8("Registro inválido em relação ao definido no cabeçalho, não confere como agendamento nem como confirmação de pagamento");
    }
    // Stands outside the test for existence, so the bank's error is also told for a payment that
    // was not found, after that message.
    const QString nivel = v[QStringLiteral("Nivel")].toString();
    if (nivel == u"1" || nivel == u"2") {
        QString texto = QString::fromUtf8("Erro verificado no Bradesco: ");
        // The separator goes in before a blank code is skipped, so a gap between two codes leaves
        // two slashes in a row; those left at the end are cut off below. With all five codes blank
        // only the opening words remain, which is still not empty, and the record is refused.
        for (int i = 0; i < 5; ++i) {
            const QString c = ocorrencias.mid(i * 2, 2);
            if (i > 0)
                texto += u'/';
            if (c.trimmed().isEmpty())
                continue;
            texto += c + QStringLiteral(" - ") + DescricaoDaOcorrencia(c);
        }
        while (texto.endsWith(u'/'))
            texto.chop(1);
        m << texto;
    }
    return m.join(u'/');
}

// The fields are read by position, so the order of the select must follow that of the struct. The
// order by account also sets the order in which the folders are searched.
std::vector<TContaDoRetorno> Contas(db::Connection &empresa)
{
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(QStringLiteral("select CODCONTA, PastaIntercambio, CNPJPgtoEscritural from CONTA where IdPgtoEscritural is not null order by CODCONTA"));
    d.open();
    std::vector<TContaDoRetorno> r;
    for (; !d.eof(); d.next())
        r.push_back({d.field(0).value().toInt(), d.field(1).asString(), d.field(2).asString()});
    return r;
}

// When the folder cannot be created the file stays where it is, to be found again by the next run.
void Mover(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    QDir pasta = info.absoluteDir();
    if (!pasta.mkpath(QString::fromUtf8("Histórico")))
        return;
    const QString destino = pasta.filePath(QString::fromUtf8("Histórico/") + info.fileName());
    // A rename in Qt does not overwrite, so an earlier file of the same name has to go first; the
    // history keeps only the latest one.
    QFile::remove(destino);
    QFile::rename(info.absoluteFilePath(), destino);
}

}

// Returns true only when exactly one row took the date. `lida` is the confirmation the caller saw,
// invalid for none; if the row no longer matches it, nothing is written and the result is false.
// An unknown origin raises instead.
bool ConfirmarPagamentoBradesco(db::Connection &empresa, const QString &origem, qint64 id, const QDate &data, const QDate &lida)
{
    const TTabelaDoPagamento *t = TabelaDoPagamento(origem);
    if (!t)
        throw EErro(QString::fromUtf8("Origem do pgto está indefinida, data de confirmação não foi atualizada"));
    db::Params p;
    p.add(db::Param(QStringLiteral("DATA"))).setValue(QDateTime(data, QTime(0, 0)));
    p.add(db::Param(QStringLiteral("ID"))).setValue(id);
    // a later return may date the confirmation again, but only over the one it read
    QString estado = QStringLiteral("DataConfirmacaoPgtoEsc is null");
    if (lida.isValid()) {
        // Compares whole days, so a time of day stored with the date does not count as a change.
        estado = QStringLiteral("datediff(day, DataConfirmacaoPgtoEsc, :LIDA) = 0");
        // Added only here, since the statement names :LIDA only in this case.
        p.add(db::Param(QStringLiteral("LIDA"))).setValue(QDateTime(lida, QTime(0, 0)));
    }
    // The send date is tested again in the update itself: a payment whose date was cleared after
    // it was read is not confirmed.
    return empresa.execute(QStringLiteral("update %1 set DataConfirmacaoPgtoEsc = :DATA where %2 = :ID and %3 is not null and %4")
                               .arg(QString::fromUtf8(t->Tabela), QString::fromUtf8(t->Chave), QString::fromUtf8(t->Envio), estado),
                           p)
           == 1;
}

QString FaseFinalDoRetorno(const TRecebimentoDePagamentos &r)
{
    // Records analysed win over everything else; only without them does it matter whether there
    // were files at all. A run whose files were all refused thus says "Nenhum registro válido".
    if (r.Analisados > 0)
        return QString::fromUtf8("Foram analisados %1 confirmações de pagamento").arg(r.Analisados);
    return r.Arquivos > 0 ? QString::fromUtf8("Nenhum registro válido") : QString::fromUtf8("Não há confirmação de pagamento a ser recebida");
}

TRecebimentoDePagamentos ReceberPagamentosBradesco(db::Connection &empresa, const TOpcoesDoRetorno &opcoes)
{
    TRecebimentoDePagamentos r;
    const std::vector<TContaDoRetorno> contas = Contas(empresa);
    QStringList arquivos;
    for (const TContaDoRetorno &c : contas) {
        // An account with no folder is searched in the current directory, and its files keep the
        // bare name.
        const QDir pasta(c.Pasta.trimmed().isEmpty() ? QStringLiteral(".") : c.Pasta);
        // The match is case sensitive: "PG01.RET" is taken and "pg01.ret" is not. The files of a
        // folder go in order of name.
        for (const QString &nome : pasta.entryList({QStringLiteral("PG*.RET")}, QDir::Files | QDir::CaseSensitive, QDir::Name))
            arquivos << (c.Pasta.trimmed().isEmpty() ? nome : pasta.filePath(nome));
    }
    r.Arquivos = int(arquivos.size());
    for (const QString &arquivo : arquivos) {
        if (opcoes.Fase)
            opcoes.Fase(QString::fromUtf8("Recebendo arquivo '%1'...").arg(arquivo));
        if (opcoes.Cancelado && opcoes.Cancelado()) {
            r.Cancelado = true;
            break;
        }
        QByteArray bytes;
        TValoresDoRegistro header;
        std::vector<TRegistroLido> registros;
        // Points into `contas`, which is not changed after being read, so it holds for the whole
        // turn.
        const TContaDoRetorno *conta = nullptr;
        try {
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw EErro(QString::fromUtf8("Erro ao abrir arquivo '%1'").arg(arquivo));
            bytes = f.readAll();
            // Too short even for one record, so it is refused with a message about the header
            // before the parsing begins.
            if (bytes.size() < kRegistro)
                throw EErro(QString::fromUtf8("Erro ao ler header no arquivo '%1'").arg(arquivo));
            registros = LerArquivo(bytes, header);
            const QString codigo = header[QStringLiteral("CodConta")].toString().trimmed();
            bool ok = false;
            const int numero = codigo.toInt(&ok);
            // The account comes from the header, not from the folder the file was found in. The
            // code is compared as a number, so "0012" finds account 12; one that is not a number
            // finds none and is shown as 0.
            for (const TContaDoRetorno &c : contas)
                if (ok && c.Codigo == numero)
                    conta = &c;
            if (!conta)
                throw EErro(QString::fromUtf8("Conta %1 informada no cabeçalho do arquivo %2 não foi encontrada").arg(ok ? numero : 0).arg(arquivo));
            // The stored number is cut into root, branch and check digits: 12345678000199 is
            // compared as "12345678", "0001" and "99". Padding brings a shorter one to the same
            // widths, so it is compared with blanks in the missing places.
            if (header[QStringLiteral("CnpjRaiz")].toString() != conta->Cnpj.left(8).leftJustified(8, u' ')
                || header[QStringLiteral("CnpjFilial")].toString() != conta->Cnpj.mid(8, 4).leftJustified(4, u' ')
                || header[QStringLiteral("CnpjDigitos")].toString() != conta->Cnpj.mid(12, 2).leftJustified(2, u' '))
                throw EErro(QString::fromUtf8("O CNPJ informado no cabeçalho do arquivo '%1' não confere com o CNPJ da empresa para pagamento "
                                              "escritural informado na conta %2")
                                .arg(arquivo)
                                .arg(conta->Codigo));
        } catch (const EErro &e) {
            // Nothing of this file has been written yet, so one line with the reason is enough and
            // the file stays in its folder.
            r.Linhas.push_back({QString::fromUtf8(e.what()), arquivo});
            continue;
        }
        const QString tipoRetorno = header[QStringLiteral("TipoRetorno")].toString();
        int passaram = 0, analisados = 0;
        // Held apart until the commit, so that a file rolled back does not leave lines showing
        // confirmations that no longer exist.
        std::vector<TLinhaDoRetorno> doArquivo;
        empresa.beginTransaction();
        try {
            for (const TRegistroLido &reg : registros) {
                // Leaves only the loop over the records: the commit below still runs and keeps the
                // confirmations already made, and the file is not moved.
                if (opcoes.Cancelado && opcoes.Cancelado()) {
                    r.Cancelado = true;
                    break;
                }
                const TValoresDoRegistro &v = reg.Valores;
                TLinhaDoRetorno linha;
                linha.Arquivo = arquivo;
                linha.Origem = v[QStringLiteral("Origem")].toString();
                linha.IdLcto = v[QStringLiteral("IdLcto")].toLongLong();
                linha.Valor = v[QStringLiteral("Valor")].toDouble();
                const TPagamentoEnviado p = LerPagamento(empresa, linha.Origem, linha.IdLcto);
                linha.Envio = p.Envio;
                bool antes = false;
                linha.Erro = Conferir(v, tipoRetorno, p, antes);
                // Shows the stored confirmation even on a refused record; a date written below
                // replaces it.
                linha.Confirmacao = p.Confirmacao;
                if (linha.Erro.isEmpty()) {
                    // The payment date comes first, then the due date, and today only when the
                    // record brings neither. `Hoje`, when given, replaces the system's clock.
                    QDate data = v[QStringLiteral("Pagamento")].toDate();
                    if (!data.isValid())
                        data = v[QStringLiteral("Vencimento")].toDate();
                    if (!data.isValid())
                        data = opcoes.Hoje ? opcoes.Hoje() : QDate::currentDate();
                    try {
                        // A date equal to the stored one needs no update and passes at once.
                        // Otherwise the confirmation read goes along, so the update fails if
                        // someone changed it in between; on a first confirmation that date is
                        // invalid and never equal to `data`.
                        if (data == p.Confirmacao || ConfirmarPagamentoBradesco(empresa, linha.Origem, linha.IdLcto, data, p.Confirmacao)) {
                            linha.Confirmacao = data;
                            // one confirmed by an earlier return is listed, but keeps the file
                            // for the next run
                            if (!antes)
                                ++passaram;
                        } else {
                            linha.Erro = QString::fromUtf8("Pagamento %1 %2 foi alterado por outro usuário").arg(linha.Origem).arg(linha.IdLcto);
                        }
                    } catch (const EErro &e) {
                        linha.Confirmacao = data;
                        doArquivo.push_back(linha);
                        linha.Erro = QString::fromUtf8(e.what());
                    }
                }
                doArquivo.push_back(linha);
                // Counts the refused records too, not just the confirmed ones.
                ++analisados;
            }
            empresa.commit();
        } catch (const std::exception &e) {
            // a database failure takes back the whole file's confirmations; the file stays
            if (empresa.inTransaction())
                empresa.rollback();
            // One line with the failure stands for the whole file, and its records do not enter
            // the count.
            r.Linhas.push_back({QString::fromUtf8(e.what()), arquivo});
            if (r.Cancelado)
                break;
            continue;
        }
        r.Analisados += analisados;
        for (TLinhaDoRetorno &l : doArquivo)
            r.Linhas.push_back(std::move(l));
        if (r.Cancelado)
            break;
        // A single record refused, or confirmed by an earlier return, keeps the file in its
        // folder. A file with only header and final record has zero of zero and is moved.
        if (passaram == int(registros.size()))
            Mover(arquivo);
    }
    return r;
}
