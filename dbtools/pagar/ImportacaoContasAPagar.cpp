/*
 * Turns a payables text file into documents saved one by one through a single financial-document
 * editor. ImportarContasAPagar parses the whole file, records its digest in ArquivosImportados and
 * then passes each document to GravarDocumento, which fills the editor's datasets, saves and
 * returns one or more result lines. Those lines are merged with the parser's refused records in
 * file order and reported as they come. The digest row is what blocks a second import, so it is
 * deleted again when the run ends with no document saved.
 */
#include "dbtools/pagar/ImportacaoContasAPagar.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/EventosDoCabecalho.h"
#include "dbtools/importacao/ContasAPagarTexto.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace dbtools {

namespace {

// Returns an empty text when the file is new, otherwise the finished refusal message. The search
// goes by type and digest, so a renamed copy of a file is still found; the message shows the name
// it has now, with the date of the earlier import.
QString JaImportado(db::Connection &c, const QString &resumo, const QString &nome)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(QStringLiteral("select Data from ArquivosImportados where Tipo = :TIPO and Resumo = :RESUMO"));
    d.params().byName(QStringLiteral("TIPO")).setValue(QString::fromLatin1(kTipoContasAPagarTexto));
    d.params().byName(QStringLiteral("RESUMO")).setValue(resumo);
    d.open();
    if (d.eof())
        return {};
    return QString::fromUtf8("O arquivo '%1' já foi importado em %2")
        .arg(nome, d.field(0).value().toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

// The key of a digest row, shared by the insert, which adds its other values, and by the deletes
// that take the row back.
db::Params ParametrosDoResumo(const QString &resumo)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("TIPO"), db::FieldType::String)).setValue(QString::fromLatin1(kTipoContasAPagarTexto));
    p.add(db::Param(QStringLiteral("RESUMO"), db::FieldType::String)).setValue(resumo);
    return p;
}

// The digest taken before any document: a second desk with the same file finds it and stops.
void TomarResumo(db::Connection &c, const QString &resumo, const QString &nome, const QString &operador)
{
    c.beginTransaction();
    try {
        // The check and the insert share one transaction. The refusal is thrown inside the try, so
        // it passes through the rollback below like any other failure.
        if (const QString ja = JaImportado(c, resumo, nome); !ja.isEmpty())
            throw EErro(ja);
        db::Params p = ParametrosDoResumo(resumo);
        p.add(db::Param(QStringLiteral("NOME"), db::FieldType::String)).setValue(nome);
        p.add(db::Param(QStringLiteral("DATA"), db::FieldType::DateTime)).setValue(QDateTime::currentDateTime());
        p.add(db::Param(QStringLiteral("OPERADOR"), db::FieldType::String)).setValue(operador);
        c.execute(QStringLiteral("insert into ArquivosImportados (Tipo, Resumo, Tabela, Nome, Data, Operador) "
                                 "values (:TIPO, :RESUMO, 'DOCPAG', :NOME, :DATA, :OPERADOR)"),
                  p);
        c.commit();
    } catch (...) {
        // The failure may already have ended the transaction, hence the test before the rollback.
        if (c.inTransaction())
            c.rollback();
        throw;
    }
}

// The state is tested for every field, so edit() is called only when the dataset isn't already
// taking values, as a new record is.
void Definir(db::Dataset &d, const QString &campo, const QVariant &valor)
{
    if (!d.isEditing())
        d.edit();
    d.fieldByName(campo).setValue(valor);
}

// A missing dataset is passed over here, because there is nothing to empty; AcrescentarLinha
// refuses it once the file has a line for it.
void EsvaziarLinhas(db::Dataset *d)
{
    if (!d)
        return;
    if (!d->isActive())
        d->open();
    d->first();
    while (!d->isEmpty())
        d->remove();
}

void AcrescentarLinha(db::Dataset *d, const TLinhaDoDocumento &l, const QString &qual)
{
    if (!d)
        throw EErro(QString::fromUtf8("O editor não tem as linhas de %1").arg(qual));
    try {
        d->append();
        for (auto it = l.Valores.cbegin(); it != l.Valores.cend(); ++it)
            d->fieldByName(it.key()).setValue(it.value());
        d->post();
    } catch (...) {
        // the line refused goes; the document keeps the others
        if (d->isEditing())
            d->cancel();
        throw;
    }
}

// Reads whatever the editor holds at that moment, so it has to run before DataSetsCancel. A closed
// dataset or an absent field gives a null value, which lets it describe a document that failed to
// open.
TLinhaDaImportacaoAPagar LinhaDoEditor(TEdicaoDocFinanceiro &e, const QString &mensagem, bool gravado)
{
    db::Dataset &m = e.TabelaEdicao;
    const auto v = [&m](const char *nome) {
        return m.isActive() && m.findField(QString::fromLatin1(nome)) ? m.fieldByName(QString::fromLatin1(nome)).value() : QVariant();
    };
    TLinhaDaImportacaoAPagar l;
    l.Mensagem = mensagem;
    l.Gravado = gravado;
    // A number is given for saved documents alone; any other line carries 0.
    l.Numint = gravado ? v("NUMINT").toLongLong() : 0;
    l.Emissao = v("DATAEMI");
    l.Local = v("LOCAL");
    l.Coddoc = v("CODDOC");
    l.Numdoc = v("NUMDOC");
    l.Serdoc = v("SERDOC");
    l.Fornecedor = v("FORNECEDOR");
    l.Valor = v("VALORLCTO");
    l.Historico = v("HISTORICO");
    l.Conta = v("CODCONTA");
    return l;
}

// One document, from a new record to its save; its own transaction is the editor's. A step that
// fails while the document is built (a field's reaction, a detail line) is listed and the rest
// of the document goes on; then it is saved, or refused, with what it holds.
std::vector<TLinhaDaImportacaoAPagar> GravarDocumento(TEdicaoDocFinanceiro &e, const TDocumentoAPagar &doc)
{
    std::vector<TLinhaDaImportacaoAPagar> linhas;
    // Runs one step and turns its exception into a result line, returning whether it succeeded. A
    // document can thus give several lines: two refused instalments followed by a successful save
    // make three. EAbort is caught first, to be listed as "abort" instead of by its own text.
    const auto passo = [&](const auto &fazer) {
        try {
            fazer();
            return true;
        } catch (const EAbort &) {
            linhas.push_back(LinhaDoEditor(e, QStringLiteral("abort"), false));
        } catch (const std::exception &x) {
            linhas.push_back(LinhaDoEditor(e, QString::fromUtf8(x.what()), false));
        }
        return false;
    };
    const bool aberto = passo([&] {
        // the new record's defaults run no field handler; the values written below do
        sf::EventosCamposSuspensos semEventos(e);
        e.AbrirNovoregistro();
    });
    if (!aberto) {
        // no record of its own: its lines would go into the document before
        e.DataSetsCancel();
        return linhas;
    }
    db::Dataset *centros = e.Conjunto(QStringLiteral("qryDocpagcc"));
    db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset *parcelas = e.Vencimentos();
    // The header is one step: a field that throws leaves the fields after it unwritten, while the
    // detail lines below are still tried.
    passo([&] {
        db::Dataset &m = e.TabelaEdicao;
        for (const auto &[campo, valor] : doc.Mestre)
            Definir(m, campo, valor);
    });
    passo([&] {
        // only the file's lines, also after a header's failure: the defaults of a new record
        // may bring their own
        EsvaziarLinhas(centros);
        EsvaziarLinhas(categorias);
        EsvaziarLinhas(parcelas);
    });
    // Every line is a step of its own: if the second of three instalments is refused, the first
    // and third stay in the document.
    for (const TLinhaDoDocumento &l : doc.Parcelas)
        passo([&] { AcrescentarLinha(parcelas, l, QStringLiteral("parcelas")); });
    for (const TLinhaDoDocumento &l : doc.CentrosDeCusto)
        passo([&] { AcrescentarLinha(centros, l, QStringLiteral("centros de custo")); });
    for (const TLinhaDoDocumento &l : doc.Categorias)
        passo([&] { AcrescentarLinha(categorias, l, QStringLiteral("categorias")); });

    QString mensagem;
    // Not wrapped in a step: an exception here leaves GravarDocumento and ends the whole import.
    // An ordinary refusal comes back in mensagem.
    e.GravarRegistro(false, mensagem, nullptr, true);
    // No message and nothing saved still counts as a refusal, so the document can't be reported as
    // imported.
    if (mensagem.isEmpty() && !e.Gravou())
        mensagem = QStringLiteral("abort");
    if (!mensagem.isEmpty()) {
        // The line takes its values from the editor, so it is built before the cancel; the cancel
        // then clears the way for the next document.
        linhas.push_back(LinhaDoEditor(e, mensagem, false));
        e.DataSetsCancel();
        return linhas;
    }
    linhas.push_back(LinhaDoEditor(e, QString::fromUtf8(kImportadoComSucesso), true));
    return linhas;
}

}

TResultadoDaImportacaoAPagar ImportarContasAPagar(const QString &arquivo, const QString &operador, const TAndamentoAPagar &andamento)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QString::fromUtf8("Não foi possível abrir o arquivo '%1'").arg(arquivo));
    const QByteArray conteudo = f.readAll();
    f.close();
    // the whole file before anything is written: a refused line stops it here
    const TDocumentosDoArquivo lidos = DocumentosDoArquivo(LerArquivoDeContasAPagar(conteudo));

    db::Connection &empresa = ModuloDados->Empresa;
    // The digest covers the raw bytes, so changing a single character makes it another file. It is
    // taken after the parsing above, so a file refused there leaves no row behind.
    const QString resumo = QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
    TomarResumo(empresa, resumo, QFileInfo(arquivo).fileName(), operador);

    TResultadoDaImportacaoAPagar r;
    // Counts documents and refused records, not result lines: 8 documents and 2 refused records
    // give 10, yet a document with a refused detail line reports more than one line.
    if (andamento.Maximo)
        andamento.Maximo(int(lidos.Documentos.size() + lidos.Recusados.size()));
    const auto listar = [&](TLinhaDaImportacaoAPagar l) {
        r.Linhas.push_back(std::move(l));
        if (andamento.Linha)
            andamento.Linha(r.Linhas.back());
    };
    try {
        TEdicaoDocFinanceiro editor(nullptr, 0, 1, QStringLiteral("DOCPAG"));
        if (editor.NaoInicializado())
            throw EErro(QString::fromUtf8("Falha ao criar o editor de documentos"));
        editor.Interativo = false;
        size_t recusado = 0;
        const auto listarRecusados = [&](int ate) {
            for (; recusado < lidos.Recusados.size() && lidos.Recusados[recusado].Linha < ate; ++recusado) {
                TLinhaDaImportacaoAPagar l;
                l.Mensagem = lidos.Recusados[recusado].Mensagem;
                l.Linha = lidos.Recusados[recusado].Linha;
                listar(std::move(l));
                r.Erros = true;
            }
        };
        for (const TDocumentoAPagar &doc : lidos.Documentos) {
            listarRecusados(doc.Linha);
            if (andamento.Cancelado && andamento.Cancelado()) {
                r.Cancelada = true;
                break;
            }
            for (TLinhaDaImportacaoAPagar &l : GravarDocumento(editor, doc)) {
                l.Linha = doc.Linha;
                if (l.Gravado)
                    ++r.Gravados;
                else
                    r.Erros = true;
                listar(std::move(l));
            }
        }
        // The highest int takes in every refused record still waiting. After a cancel they stay
        // unlisted, like the documents not reached.
        if (!r.Cancelada)
            listarRecusados(std::numeric_limits<int>::max());
    } catch (...) {
        // Once a document was saved the digest stays, even though the run failed, and the same
        // file is refused from then on.
        if (r.Gravados == 0)
            empresa.execute(QStringLiteral("delete from ArquivosImportados where Tipo = :TIPO and Resumo = :RESUMO"), ParametrosDoResumo(resumo));
        throw;
    }
    // nothing saved: the file may be put right (a supplier registered) and imported again
    if (r.Gravados == 0)
        empresa.execute(QStringLiteral("delete from ArquivosImportados where Tipo = :TIPO and Resumo = :RESUMO"), ParametrosDoResumo(resumo));
    return r;
}

// Gives eleven texts whose order is that of the list's columns; Gravado and Linha are not among
// them.
QStringList TextosDaLinha(const TLinhaDaImportacaoAPagar &l)
{
    const auto data = [](const QVariant &v) {
        const QDateTime d = v.toDateTime();
        if (!d.isValid())
            return QString();
        // Midnight is taken as a date without a time: 00:00:00 shows the date alone, 14:30:05
        // shows both. A null value has already given an empty text.
        return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    };
    return {l.Mensagem,
            QString::number(l.Numint),
            data(l.Emissao),
            l.Local.toString(),
            l.Coddoc.toString(),
            l.Numdoc.isNull() ? QStringLiteral("0") : QString::number(l.Numdoc.toLongLong()),
            l.Serdoc.toString(),
            l.Fornecedor.isNull() ? QStringLiteral("0") : QString::number(l.Fornecedor.toLongLong()),
            QString::number(l.Valor.toDouble(), 'g', 15),
            l.Historico.toString(),
            l.Conta.isNull() ? QStringLiteral("0") : QString::number(l.Conta.toLongLong())};
}

}
