/*
 * Builds a document editor, fills it from the stored rows of a cancelled document and hands it to
 * the caller without posting the header. The rows are read by the old NUMINT and written into the
 * editor's own open datasets: header, items, amounts, instalments, extra rows, tax and transport
 * fields, then the apportionments. The copying goes by column name and passes over columns the
 * editor lacks, so one routine serves both kinds. The header is put back into editing before its
 * later groups, because work on the other datasets comes in between.
 */
#include "Sf/gravacao/CopiaDoDocumentoCancelado.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/consultas/SituacaoDoDocfin.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QGroupBox>
#include <QPushButton>

namespace sf {

namespace {

// The SQL must name its parameter NUMINT even when the column it filters is NUMDOC or NUMINTX,
// since that one name is bound. The caller owns the open dataset and has to keep it alive while
// reading its rows.
std::unique_ptr<db::Dataset> Ler(const QString &sql, int numint)
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&ModuloDados->Empresa);
    d->setSql(sql);
    d->paramByName(QStringLiteral("NUMINT")).setValue(numint);
    d->open();
    return d;
}

// The test lets callers ask for editing before each write without disturbing an edit already in
// progress.
void EmEdicao(db::Dataset &d)
{
    if (!d.isEditing())
        d.edit();
}

// The master fields of the list as they stand; a null source leaves the field empty.
void CopiarTextos(const db::Dataset &origem, db::Dataset &destino, std::initializer_list<const char *> campos)
{
    for (const char *c : campos) {
        const QString nome = QString::fromUtf8(c);
        const db::Field *o = origem.findField(nome);
        db::Field *d = destino.findField(nome);
        if (!o || !d)
            continue;
        // Editing starts only once both fields are known to exist, so a list with no match leaves
        // the target's state as it was.
        EmEdicao(destino);
        d->setValue(o->value());
    }
}

void Esvaziar(db::Dataset &d)
{
    // There is no next() here: each removal shortens the set, and isEmpty ends the loop. Three
    // rows take three passes.
    for (d.first(); !d.isEmpty();)
        d.remove();
}

void CopiarLinhas(db::Dataset *destino, db::Dataset &origem, std::initializer_list<const char *> campos)
{
    // An editor without this list, or with it closed, is left alone. An open one is emptied even
    // when the source has no rows, so the result mirrors the source.
    if (!destino || !destino->isActive())
        return;
    Esvaziar(*destino);
    for (origem.first(); !origem.eof(); origem.next()) {
        destino->append();
        // The target column may be missing and is then skipped; the source column is expected to
        // be in the caller's select.
        for (const char *c : campos)
            if (db::Field *f = destino->findField(QString::fromUtf8(c)))
                f->setValue(origem.fieldByName(QString::fromUtf8(c)).value());
        destino->post();
    }
}

}

// Keys are copied like other fields. A caller that must not carry the source's key over has to
// clear it afterwards, as is done below for NUMINTX.
void CopiarCamposPorNome(const db::Dataset &origem, db::Dataset &destino)
{
    for (int i = 0; i < origem.fieldCount(); ++i) {
        const db::Field &o = origem.field(i);
        if (db::Field *d = destino.findField(o.fieldName())) {
            EmEdicao(destino);
            d->setValue(o.value());
        }
    }
}

std::unique_ptr<TEdicaoDocFinanceiro> CriarDocumentoDoCancelado(QWidget *dono, int numint, const QString &tipo,
                                                               const QString &situacaoAnterior)
{
    // The kind is chosen by exact text, accents and case included. Another text returns null
    // before an editor is built.
    int especie = 0;
    if (tipo == QString::fromUtf8("Transferência"))
        especie = 15;
    else if (tipo == QLatin1String("Simples remessa"))
        especie = 28;
    else
        return {};
    // The unique_ptr owns the editor from here on, so the early return just below also destroys
    // it.
    auto e = std::make_unique<TEdicaoDocFinanceiro>(dono, especie, 1, QStringLiteral("DOCREC"));
    if (e->NaoInicializado())
        return {};
    // The pointer tests allow for an editor without these buttons. With search and insert hidden,
    // the operator cannot use them to leave the filled document for another one.
    if (e->btnLocalizar)
        e->btnLocalizar->hide();
    if (e->btnIncluir)
        e->btnIncluir->hide();
    if (e->btnAplicar)
        e->btnAplicar->setText(QStringLiteral("OK"));
    if (e->btnCancelar)
        e->btnCancelar->setText(QStringLiteral("Cancelar"));

    const auto doc = Ler(QStringLiteral("select * from DOCREC where NUMINT = :NUMINT"), numint);
    db::Dataset &m = e->TabelaEdicao;
    EmEdicao(m);
    // The new document takes the server's date at midnight, not the issue date of the cancelled
    // one.
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
    CopiarTextos(*doc, m, {"LOCAL", "OPERACAO", "CLIENTE", "DESTINO", "CODDOC", "SERDOC", "HISTORICO", "OBSERVACAO", "CODFIS",
                           "BaseCálculoICMSReduzida"});

    if (db::Dataset *itens = e->ItensDoDocumento(); itens && itens->isActive()) {
        // the items keep the values they had: the product's own defaults are not asked for
        TValorTemporario<bool> copiando(e->Estado.GeracaoAutomatica, true);
        const auto lidos = Ler(QStringLiteral("select * from DOCRECIT where NUMINT = :NUMINT order by ID_ITEM"), numint);
        for (lidos->first(); !lidos->eof(); lidos->next()) {
            // a component follows its final product, which the editor expands again; an item
            // without the mark is a plain one, as the editor's own list reads it
            const QString componente = lidos->fieldByName(QStringLiteral("COMPONENTE")).asString().trimmed();
            // A final product stored with two marked components makes three rows here but a single
            // append. Copying the components too would double them once the editor expands the
            // product.
            if (!componente.isEmpty() && componente != QLatin1String("N"))
                continue;
            itens->append();
            for (const char *c : {"NUMREF", "COR", "NUMESP", "PEDIDO", "QTDE", "VALOR", "ALIQICMS", "REDICMS", "IPI", "COMPLEMENT", "COMPONENTE"})
                if (db::Field *f = itens->findField(QString::fromLatin1(c)))
                    f->setValue(lidos->fieldByName(QString::fromLatin1(c)).value());
            // The stored column is COMPLEMENT, while the editor's list may call it COMPLEMENTO.
            // The loop above serves the first name and this line the second.
            if (db::Field *f = itens->findField(QStringLiteral("COMPLEMENTO")))
                f->setValue(lidos->fieldByName(QStringLiteral("COMPLEMENT")).value());
            itens->post();
        }
    }
    EmEdicao(m);
    // These amounts follow the items so that the cancelled document's figures are the last ones
    // written, whatever posting the items did to the header.
    CopiarTextos(*doc, m, {"DESCINC", "FRETE", "SEGURO", "DESPESAS", "IPIDESPINC", "ICMSSTINC", "DESPNAOINC", "VALOR"});

    // asked by name, so that instalments waiting for their tab open now
    if (db::Dataset *vc = e->Conjunto(QStringLiteral("qryDocrecvc")); vc && vc->isActive()) {
        EmEdicao(m);
        m.fieldByName(QStringLiteral("DATAVENC")).setValue(doc->fieldByName(QStringLiteral("DATAVENC")).value());
        // The status comes from the caller's argument, not from the row read above, which belongs
        // to a document already cancelled.
        m.fieldByName(QStringLiteral("SITPGTO")).setValue(QString(SituacaoNormalizada(situacaoAnterior)));
        // Emptied after the due date and status are set, so that instalments the editor may derive
        // from them go too and only the copied ones remain.
        Esvaziar(*vc);
        const auto lidos = Ler(QStringLiteral("select DATAVENC, VALOR from DOCRECVC where NUMINT = :NUMINT order by Id"), numint);
        for (lidos->first(); !lidos->eof(); lidos->next()) {
            vc->append();
            vc->fieldByName(QStringLiteral("DATAVENC")).setValue(lidos->field(0).value());
            vc->fieldByName(QStringLiteral("VALOR")).setValue(lidos->field(1).value());
            // Each copied instalment starts with P, whatever status its source row had; the select
            // does not even read it.
            vc->fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
            vc->post();
        }
    }
    const std::pair<const char *, const char *> extras[] = {{"qryDocrecVendaX", "DOCRECVendaX"}, {"qryDocrecContrpX", "DOCRECConTrpX"}};
    for (const auto &[componente, tabela] : extras)
        if (db::Dataset *d = e->Conjunto(QString::fromLatin1(componente)); d && d->isActive()) {
            const auto lido = Ler(QStringLiteral("select * from %1 where NUMINTX = :NUMINT").arg(QString::fromLatin1(tabela)), numint);
            if (!lido->isEmpty()) {
                // A row is added only when the list has none. An existing row is edited in place,
                // which keeps the extras to one row per document.
                if (d->isEmpty())
                    d->append();
                CopiarCamposPorNome(*lido, *d);
                // the extras stay the new document's own row
                if (db::Field *k = d->findField(QStringLiteral("NUMINTX")))
                    k->clear();
                d->post();
            }
        }
    EmEdicao(m);
    if (e->GuiaFiscalVisivel()) {
        CopiarTextos(*doc, m, {"BASECALC", "ALIQICMS", "ICM", "LF_ISENCAO", "LF_NAOINCI", "LF_BASEREDUZIDA", "LF_SUBSTRB", "LF_DIFERIM",
                               "LF_SUSPENS", "LF_OUTRAS", "CODOBS", "BASEIPI", "IPI", "ISENTASIPI", "OUTRASIPI", "CODOBSIPI"});
        // In Qt, isHidden is true only for a widget explicitly hidden, while isVisible is also
        // false until the window is shown. The editor is not shown here, so isHidden is the test
        // that works.
        if (e->gbxSubstTrib && !e->gbxSubstTrib->isHidden())
            CopiarTextos(*doc, m, {"BASESTRIB", "ICMSSTRIB", "INSCSTRIB"});
    }
    if (especie == 15)
        CopiarTextos(*doc, m, {"CODFISTRF"});
    CopiarTextos(*doc, m, {"TRANSPORTE", "RESPFRETE", "UFPLACA", "PLACA", "REDESPACHO", "VIATRANSP", "PEDCLI", "MARCA", "NUMERO", "ESPECIE",
                           "PESOLIQ", "PESOBRT", "QTDETRP"});

    const auto categorias = Ler(QStringLiteral("select CONTAEV, VALOR from DOCRECEV where NUMDOC = :NUMINT order by id"), numint);
    // The lists that receive these rows carry Docpag names although the source tables are DOCREC
    // ones; Conjunto is asked for them by exactly these names.
    CopiarLinhas(e->Conjunto(QStringLiteral("qryDocpagev")), *categorias, {"CONTAEV", "VALOR"});
    const auto centros = Ler(QStringLiteral("select CONTAEV, CONTACC, VALOR from DOCRECCC where NUMDOC = :NUMINT order by id"), numint);
    CopiarLinhas(e->Conjunto(QStringLiteral("qryDocpagcc")), *centros, {"CONTAEV", "CONTACC", "VALOR"});
    // The accented columns are quoted in the SQL and decoded as UTF-8. The names in the list below
    // must match them letter for letter.
    const auto vendedores = Ler(QString::fromUtf8("select Vendedor, \"Participação\", \"Observação\" from DOCRECVND where NUMINT = :NUMINT"), numint);
    CopiarLinhas(e->Conjunto(QStringLiteral("qryDocrecvnd")), *vendedores, {"Vendedor", "Participação", "Observação"});
    if (e->edtNumint)
        e->edtNumint->setEnabled(false);
    return e;
}

}
