/*
 * Reads the general journal for a period and prints it with totals by entry, by day and overall.
 * One table of columns drives the statement, the filter's field types and the extra fields of the
 * printed rows, so the three stay in step. CalcularDiarioGeral runs the statement and groups its
 * rows into days, entries and lines, relying on the order of the rows.
 * TDiarioGeralVisualizacao::Preencher then flattens that tree into the rows of one report band.
 * TDiarioGeral gathers the options, checks the period before the preview is created and passes the
 * result from one to the other.
 */
#include "Cb/relatorios/DiarioGeral.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/relatorios/PeriodoContabil.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>
#include <map>

// A null Tipo accepts any type and the first match wins, both in OrigemDoLancamento and in the SQL
// case. A general entry for a table must therefore come after the typed entries of the same table.
const std::vector<TOrigemDoLancamento> &OrigensDoLancamento()
{
    static const std::vector<TOrigemDoLancamento> origens{
        {"DOCPAG", "Provisão", "Provisão a pagar"},
        {"DOCPAG", "Quitação", "Pagamento"},
        {"DOCPAGVC", "Quitação", "Pagamento"},
        {"DOCREC", "Quitação", "Recebimento"},
        {"DOCRECVC", "Quitação", "Recebimento"},
        {"DOCREC", "Provisão", "Provisão a receber"},
        {"DIARIO", nullptr, "Lançamento bancário"},
        {"LCBA2", nullptr, ""},
    };
    return origens;
}

// Blanks around the texts and letter case are ignored: "docpag " with "quitação" fails the first
// entry on its type and matches the second, giving "Pagamento". A pair that matches nothing gives
// a null string.
QString OrigemDoLancamento(const QString &tabela, const QString &tipo)
{
    for (const TOrigemDoLancamento &o : OrigensDoLancamento())
        if (tabela.trimmed().compare(QString::fromUtf8(o.Tabela), Qt::CaseInsensitive) == 0
            && (!o.Tipo || tipo.trimmed().compare(QString::fromUtf8(o.Tipo), Qt::CaseInsensitive) == 0))
            return QString::fromUtf8(o.Origem);
    return {};
}

// The position of a column matters: CalcularDiarioGeral stores each line's values in this order
// and Preencher writes them back by index. The names become column names of a derived table, so
// they must be unique, and several of them (Data, NUMLCT, NUMPLC, Id, A02_CODCTA and others) are
// also used by name further down.
const std::vector<TColunaDoDiarioGeral> &ColunasDoDiarioGeral()
{
    using T = db::FieldType;
    static const std::vector<TColunaDoDiarioGeral> colunas{
        {"DataDeInclusao", T::DateTime, "v.DataDeInclusao"},
        {"DataUltimaAlteracao", T::DateTime, "v.DataUltimaAlteracao"},
        {"NUMLCT", T::Integer, "v.NUMLCT"},
        {"NUMPLC", T::Integer, "v.NUMPLC"},
        {"Data", T::DateTime, "v.Data"},
        {"A02_CODCTA", T::String, "v.A02_CODCTA"},
        {"a01_codred", T::String, "v.a01_codred"},
        {"a01_descta", T::String, "v.a01_descta"},
        {"A02_HISTOR", T::String, "v.A02_HISTOR"},
        {"A02_CODDOC", T::String, "x.A02_CODDOC"},
        {"A02_D_C", T::String, "v.A02_D_C"},
        // "D" and "C" only: any other side is neither
        {"Débito", T::Float, "case when upper(v.A02_D_C) = 'D' then v.A02_VALOR else 0 end"},
        {"Crédito", T::Float, "case when upper(v.A02_D_C) = 'C' then v.A02_VALOR else 0 end"},
        {"Filial", T::String, "v.Filial"},
        {"Descfil", T::String, "f.DESCFIL"},
        {"NUMCAD", T::Integer, "v.NUMCAD"},
        {"Nome", T::String, "c.NOMECAD"},
        {"Origem", T::String, nullptr},  // from OrigensDoLancamento
        {"Tipo partida", T::String, "v.[Tipo partida]"},
        {"Tipo", T::String, "v.[Tipo de contabilização]"},
        {"Documento contabilizado", T::String, "v.[Documento contabilizado]"},
        {"Documento contabilizado por extenso", T::String, "v.[Documento contabilizado por extenso]"},
        {"Tipo do documento contabilizado", T::String, "v.[Tipo do documento contabilizado]"},
        {"Histórico do documento contabilizado", T::String, "v.[Histórico do documento contabilizado]"},
        {"Numint", T::Integer, "v.Numint"},
        {"Documento bancário", T::String, "v.[Documento bancário]"},
        {"Documento bancário por extenso", T::String, "v.[Documento bancário por extenso]"},
        {"Favorecido", T::String, "v.Favorecido"},
        {"Histórico do lançamento bancário", T::String, "v.[Historico do lançamento bancário]"},
        {"Id", T::Integer, "v.Id"},
    };
    return colunas;
}

namespace diario_geral {

// The source's name from the table of origins, so the statement and OrigemDoLancamento agree.
QString OrigemNoComando()
{
    // The branches follow the table's order, so the case picks the same entry as the loop in
    // OrigemDoLancamento. One branch reads: when upper(trim(v.[TABELA ORIGEM])) = upper('DOCREC')
    // and upper(trim(v.TIPO)) = upper('Quitação') then 'Recebimento'. There is no else, so an
    // unknown source gives null.
    QString r = QStringLiteral("case");
    // Doubles the quotes inside the text, so a name with an apostrophe cannot end the literal
    // early.
    const auto texto = [](const char *t) { return QStringLiteral("'") + QString::fromUtf8(t).replace(u'\'', QStringLiteral("''")) + u'\''; };
    for (const TOrigemDoLancamento &o : OrigensDoLancamento()) {
        r += QStringLiteral(" when upper(trim(v.[TABELA ORIGEM])) = upper(%1)").arg(texto(o.Tabela));
        if (o.Tipo)
            r += QStringLiteral(" and upper(trim(v.TIPO)) = upper(%1)").arg(texto(o.Tipo));
        r += QStringLiteral(" then ") + texto(o.Origem);
    }
    return r + QStringLiteral(" end");
}

// Whatever the source, it must carry the alias v, because the column expressions and the joins
// added later refer to it.
QString OrigemDaFonte(TFonteDoDiario fonte)
{
    switch (fonte) {
    case TFonteDoDiario::PorLancamentoBancario:
        return QStringLiteral("LctoContabilPorLancamentoBancario v");
    case TFonteDoDiario::ComCentroDeCusto:
        // lines without an existing cost centre are left out
        return QStringLiteral("LctoContabilComCentroDeCusto v inner join LCBA9 cc on cc.CONTACC = v.CONTACC");
    case TFonteDoDiario::Geral:
        break;
    }
    return QStringLiteral("LctoContabil v");
}

} // namespace diario_geral

// The statement ends inside its where clause, so a caller can append " and ..." to it, as
// CalcularDiarioGeral does with the period. It has no order by, which lets callers wrap it as a
// derived table.
QString ComandoDasColunasDoDiario(TFonteDoDiario fonte)
{
    QStringList colunas;
    // The brackets are needed because many names hold spaces. A column without an expression of
    // its own gets the case built from the table of origins.
    for (const TColunaDoDiarioGeral &c : ColunasDoDiarioGeral())
        colunas << (c.Expressao ? QString::fromUtf8(c.Expressao) : diario_geral::OrigemNoComando()) + QStringLiteral(" as [")
                       + QString::fromUtf8(c.Nome) + u']';
    // The alias cc exists only in this source's from clause; the other sources would reject these
    // two columns.
    if (fonte == TFonteDoDiario::ComCentroDeCusto)
        colunas << QStringLiteral("cc.CONTACC as Contacc") << QStringLiteral("cc.A09_DESCST as A09_DESCST");
    return QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral("\nfrom ") + diario_geral::OrigemDaFonte(fonte)
           + QStringLiteral(" inner join LCBA2 x on x.ID = v.Id left join FILIAL f on f.FILIAL = v.Filial left join CADASTRO c on c.NUMCAD = v.NUMCAD\n"
                            "where v.Id is not null");
}

namespace diario_geral {

// The first (or last) day of the server date's month.
QDate MesDoServidorDoDiario(bool ultimoDia)
{
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    // The end goes through the next month, so lengths of months and the turn of the year need no
    // special case: 15/12/2024 gives 01/12/2024, then 01/01/2025, then 31/12/2024.
    return ultimoDia ? primeiro.addMonths(1).addDays(-1) : primeiro;
}

// The locale is fixed, so 1234.5 prints as "1.234,50" whatever the machine's settings.
QString ValorDoDiario(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

} // namespace diario_geral

using namespace diario_geral;

// An invalid start or end date leaves that side of the period open. Without a list of filter
// fields, the filter may name any of the journal's columns.
TDiarioGeralCalculado CalcularDiarioGeral(db::Connection &conexao, const QDate &inicio, const QDate &fim, bool descricaoDaConta,
                                          TFonteDoDiario fonte, const QString &filtro, const std::vector<TInfoCampoFiltro> *campos)
{
    const bool porCentro = fonte == TFonteDoDiario::ComCentroDeCusto;
    // Appended to the inner where clause, so the period is applied to the view's own date column,
    // and a parameter exists only for an end that was given.
    QString periodo;
    if (inicio.isValid())
        periodo += QStringLiteral(" and datediff(day, :DataIni, v.Data) >= 0");
    if (fim.isValid())
        periodo += QStringLiteral(" and datediff(day, v.Data, :DataFim) >= 0");
    // the operator's condition over the journal's columns, outside them, its values bound
    TCondicaoParametrizada condicao;
    if (!filtro.trimmed().isEmpty()) {
        std::vector<TInfoCampoFiltro> porNome;
        if (!campos)
            for (const TColunaDoDiarioGeral &c : ColunasDoDiarioGeral()) {
                TInfoCampoFiltro i;
                i.Nome = QString::fromUtf8(c.Nome);
                // The filter is applied outside the inner select, where only the output names
                // exist, so the quoted name is used and not the expression over v.
                i.NomeCompleto = CitarIdentificadorSQL(i.Nome);
                i.TipoDado = c.Tipo;
                i.Tamanho = c.Tipo == db::FieldType::String ? 101 : 0;
                porNome.push_back(i);
            }
        // The values leave the condition's text and come back as named parameters, which are bound
        // below once the statement is set.
        condicao = ParametrizarCondicao(MontarFiltroSQL(filtro, campos ? *campos : porNome), QStringLiteral("FiltroDoDiario"));
    }
    db::Dataset q(QStringLiteral("Lancamentos"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    // Three levels: t holds the journal's columns, u adds the mask of each line's plan, and the
    // filter is applied to u. The order by Data and NUMLCT is what the grouping below depends on.
    // The general source also puts "D" before "C" within an entry, and Id settles the remaining
    // ties. The texts go into a single arg call, so a percent sign inside the operator's condition
    // is not taken for a placeholder.
    q.setSql(QStringLiteral("select * from (select t.*, p.MASCPCONTA as Mascara from (\n%1%2\n) t left join LCBA1Hdr p on p.NUMPLC = t.NUMPLC) u\n"
                            "%3order by Data, NUMLCT, %4Id")
                 .arg(ComandoDasColunasDoDiario(fonte), periodo,
                      condicao.texto.trimmed().isEmpty() ? QString() : QStringLiteral("where (") + condicao.texto + QStringLiteral(")\n"),
                      fonte == TFonteDoDiario::Geral ? QStringLiteral("A02_D_C desc, ") : QString()));
    // Looked up and not assumed, because the parameter is missing when the period is open on this
    // side.
    if (db::Param *p = q.params().find(QStringLiteral("DataIni")))
        p->setValue(QDateTime(inicio, QTime(0, 0)));
    if (db::Param *p = q.params().find(QStringLiteral("DataFim")))
        p->setValue(QDateTime(fim, QTime(0, 0)));
    for (const auto &[nome, valor] : condicao.valores)
        q.paramByName(nome).setValue(valor);
    q.open();
    // Looked up once, after the opening, and kept in the order of ColunasDoDiarioGeral so that the
    // values of each line can be copied by position.
    std::vector<db::Field *> deColunas;
    for (const TColunaDoDiarioGeral &c : ColunasDoDiarioGeral())
        deColunas.push_back(&q.fieldByName(QString::fromUtf8(c.Nome)));
    // the code printed by the mask of the line's own plan, the company's for a plan without one
    const QString mascaraDaEmpresa = ObterMascaraPlano(QDate());
    TDiarioGeralCalculado r;
    const auto texto = [&q](const char *campo) { return q.fieldByName(QString::fromUtf8(campo)).asString().trimmed(); };
    for (q.first(); !q.eof(); q.next()) {
        TLinhaDoDiario l;
        l.Data = q.fieldByName(QStringLiteral("Data")).asDateTime().date();
        l.Lancamento = q.fieldByName(QStringLiteral("NUMLCT")).asInteger();
        l.Id = q.fieldByName(QStringLiteral("Id")).asInteger();
        // A plan without a mask, or a line whose plan is not found by the left join, uses the
        // company's mask.
        const QString mascara = texto("Mascara").isEmpty() ? mascaraDaEmpresa : texto("Mascara");
        l.Conta = CodigoImpresso(mascara, texto("A02_CODCTA"));
        l.CodigoReduzido = texto("a01_codred");
        l.Observacao = texto("A02_CODDOC");
        l.Lado = texto("A02_D_C").toUpper();
        // These two columns are selected only for the cost-centre source, so they are read only
        // for it.
        if (porCentro)
            l.CentroDeCusto = texto("Contacc") + QStringLiteral(" - ") + texto("A09_DESCST");
        l.Origem = texto("Origem");
        // The statement has already split the value by side, so at most one of the two amounts
        // differs from zero.
        l.Debito = q.fieldByName(QString::fromUtf8("Débito")).asFloat();
        l.Credito = q.fieldByName(QString::fromUtf8("Crédito")).asFloat();
        l.Historico = texto("A02_HISTOR");
        if (descricaoDaConta) {
            // Account "Caixa", history "Venda" and document "NF 10" give "Caixa. Venda NF 10".
            // With a bank document whose long form is "cheque 5", " através de cheque 5" follows.
            // The short field decides whether there is a bank document and the long one is
            // printed.
            l.Historico = texto("a01_descta") + QStringLiteral(". ") + l.Historico + u' ' + texto("Documento contabilizado por extenso");
            if (!texto("Documento bancário").isEmpty())
                l.Historico += QString::fromUtf8(" através de ") + texto("Documento bancário por extenso");
            // Removes the blank left at the end when there is no document.
            l.Historico = l.Historico.trimmed();
        }
        l.Colunas.reserve(qsizetype(deColunas.size()));
        // The raw values, neither trimmed nor formatted, for report models that read the journal's
        // columns directly.
        for (const db::Field *f : deColunas)
            l.Colunas << f->value();
        // Only the last day is compared, so rows out of date order would open the same day twice.
        // Rows 02/01 no. 7, 02/01 no. 7, 02/01 no. 8 and 03/01 no. 8 give two days, the first with
        // entries 7 and 8 and the second with its own entry 8.
        if (r.Dias.empty() || r.Dias.back().Data != l.Data)
            r.Dias.push_back({l.Data, {}, 0, 0});
        // Taken after the possible insertion, so it refers to the day this line belongs to; the
        // entry below follows the same order.
        TDiaDoDiario &dia = r.Dias.back();
        if (dia.Lancamentos.empty() || dia.Lancamentos.back().Numero != l.Lancamento)
            dia.Lancamentos.push_back({l.Lancamento, {}, 0, 0});
        TLancamentoDoDiario &lancamento = dia.Lancamentos.back();
        // Each line is added at three levels, entry, day and journal, in the same pass. The sums
        // stay unrounded here; two decimals are applied only when they are printed.
        lancamento.Debitos += l.Debito;
        lancamento.Creditos += l.Credito;
        dia.Debitos += l.Debito;
        dia.Creditos += l.Credito;
        r.Debitos += l.Debito;
        r.Creditos += l.Credito;
        lancamento.Linhas.push_back(l);
    }
    q.close();
    return r;
}

// The data form: the lines and their totals as rows of one band.

namespace diario_geral {

// One printed column: the title and its memo in the page header, the memo in the detail band, and
// the field it shows. Both memos share x and largura, which keeps titles above their values.
struct TColunaDoDiario {
    const char *titulo, *rotulo, *memo, *campo;
    // Position and width inside the band, in the report's units; direita aligns both the title and
    // the value to the right.
    double x, largura;
    bool direita;
};

// The printed texts' fields are named apart from the journal's own columns, which the rows carry
// too, as the statement gave them.
const TColunaDoDiario kColunasDoDiario[] = {
    {"Data", "lblData", "detData", "DataImpressa", 0, 55, false},
    {"Conta", "lblConta", "detConta", "Conta", 57, 60, false},
    {"Cod.Red.", "lblCodred", "detCodred", "Codred", 119, 35, true},
    {"Descrição da conta e histórico", "lblHistorico", "detHistorico", "Historico", 156, 300, false},
    {"Obs", "lblObs", "detObs", "Obs", 458, 40, false},
    {"Débito", "lblDebito", "detDebito", "DebitoImpresso", 500, 70, true},
    {"Crédito", "lblCredito", "detCredito", "CreditoImpresso", 572, 70, true},
    {"Número", "lblNumlan", "detNumlan", "Numero", 644, 50, true},
};

} // namespace diario_geral

TDiarioGeralVisualizacao::TDiarioGeralVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("DiarioGeralVisualizacao"));
    setWindowTitle(QString::fromUtf8("Diário geral"));
    Lancamentos.setLocal(true);
    // Dates and amounts are kept here as ready-made text, so a total row can leave its date,
    // account and number blank instead of printing zeros.
    for (const auto &c : kColunasDoDiario)
        Lancamentos.addField(QLatin1String(c.campo), db::FieldType::String, 400);
    // a model designed by the user reads the journal's columns; the total rows leave them empty
    for (const TColunaDoDiarioGeral &c : ColunasDoDiarioGeral())
        Lancamentos.addField(QString::fromUtf8(c.Nome), c.Tipo, c.Tipo == db::FieldType::String ? 400 : 0);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // Both names lead to the same rows, so a model can use either one; the detail band built below
    // runs over "frpLancamentos".
    Relatorio.addDataset(QStringLiteral("frpCampos"), Lancamentos);
    Relatorio.addDataset(QStringLiteral("frpLancamentos"), Lancamentos);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, 700, 14));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMaster"), QRectF(0, 60, 700, 13));
    det.setDataset(QStringLiteral("frpLancamentos"));
    // Each column yields a title and a memo with an expression such as
    // [frpLancamentos."Historico"], so a new column in the table needs no change here.
    for (const auto &c : kColunasDoDiario) {
        report::Memo &t = cab.addMemo(QLatin1String(c.rotulo), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.titulo));
        report::Memo &m = det.addMemo(QLatin1String(c.memo), QRectF(c.x, 0, c.largura, 12),
                                      QStringLiteral("[frpLancamentos.\"") + QLatin1String(c.campo) + QStringLiteral("\"]"));
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
}

// Writes the lines of each entry, then the entry's total if asked for, a total after each day and
// one for the whole journal at the end. A journal without lines still gets its "TOTAL" row.
void TDiarioGeralVisualizacao::Preencher(const TDiarioGeralCalculado &diario, bool totalPorLancamento, bool oficial)
{
    db::Dataset &d = Lancamentos;
    d.close();
    d.open();
    std::vector<db::Field *> colunas;
    for (const TColunaDoDiarioGeral &c : ColunasDoDiarioGeral())
        colunas.push_back(&d.fieldByName(QString::fromUtf8(c.Nome)));
    // Tells the row writer below which journal line it is printing. It is set only around a line's
    // own row, so total rows leave the journal's columns empty.
    const TLinhaDoDiario *daLinha = nullptr;
    const auto linha = [&](const QString &data, const QString &conta, const QString &codred, const QString &historico, const QString &obs,
                           const QString &debito, const QString &credito, const QString &numero) {
        d.append();
        // Must keep the order and the number of kColunasDoDiario, because the loop pairs the two
        // by index: a ninth column needs a change in the table, in this array and in the loop's
        // limit.
        const QString valores[] = {data, conta, codred, historico, obs, debito, credito, numero};
        for (int i = 0; i < 8; ++i)
            d.fieldByName(QLatin1String(kColunasDoDiario[i].campo)).setValue(valores[i]);
        if (daLinha)
            for (size_t i = 0; i < colunas.size() && qsizetype(i) < daLinha->Colunas.size(); ++i)
                colunas[i]->setValue(daLinha->Colunas[qsizetype(i)]);
        d.post();
    };
    for (const TDiaDoDiario &dia : diario.Dias) {
        for (const TLancamentoDoDiario &l : dia.Lancamentos) {
            for (const TLinhaDoDiario &x : l.Linhas) {
                daLinha = &x;
                // The official form prints no entry number; the text is left blank here and the
                // column itself is hidden at the end.
                linha(x.Data.toString(QStringLiteral("dd/MM/yyyy")), x.Conta, x.CodigoReduzido, x.Historico, x.Observacao,
                      ValorDoDiario(x.Debito), ValorDoDiario(x.Credito), oficial ? QString() : QString::number(x.Lancamento));
                daLinha = nullptr;
            }
            // An entry's total row has amounts only, with no caption, unlike the totals of the day
            // and of the journal.
            if (totalPorLancamento)
                linha({}, {}, {}, {}, {}, ValorDoDiario(l.Debitos), ValorDoDiario(l.Creditos), {});
        }
        linha({}, {}, {}, QStringLiteral("TOTAL DO DIA"), {}, ValorDoDiario(dia.Debitos), ValorDoDiario(dia.Creditos), {});
    }
    linha({}, {}, {}, QStringLiteral("TOTAL"), {}, ValorDoDiario(diario.Debitos), ValorDoDiario(diario.Creditos), {});
    if (oficial)
        for (const char *nome : {"lblNumlan", "detNumlan"})
            if (report::ReportObject *o = Relatorio.findObject(QLatin1String(nome)))
                o->setVisible(false);
    // Appending leaves the cursor on the last row, so it goes back to the start for whoever reads
    // the rows next.
    d.first();
}

// The controls are created with their defaults and registered in Memoria first; Inicializar and
// RestaurarMemorias come last, so a remembered option replaces its default. A control registered
// after that point would miss the restoring.
TDiarioGeral::TDiarioGeral(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("DiarioGeral"));
    setWindowTitle(QString::fromUtf8("Diário geral"));
    // The order of the journal is fixed by its statement, so the inherited controls for choosing
    // one are hidden.
    for (QWidget *w : QList<QWidget *>{lblOrdem, clbCampos})
        if (w)
            w->hide();
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoDiario"));
    auto *grade = new QGridLayout(painel);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo"), painel);
    tipo->setObjectName(QStringLiteral("rgpTipo"));
    auto *lt = new QHBoxLayout(tipo);
    rbtSimples = new QRadioButton(QStringLiteral("Simples"), tipo);
    rbtOficial = new QRadioButton(QStringLiteral("Oficial"), tipo);
    lt->addWidget(rbtSimples);
    lt->addWidget(rbtOficial);
    rbtSimples->setChecked(true);
    grade->addWidget(tipo, 0, 0, 1, 4);
    // The name does three jobs: object name, start of the key in Memoria and choice of the
    // default, since a name ending in "fin" gets the last day of the month and another the first.
    // The label goes into the given grid column and the field into the next.
    const auto data = [&](const QString &nome, const QString &rotulo, int coluna) {
        auto *d = new TCampoDeData(painel);
        d->setObjectName(nome);
        // Qt shows this text when the field is at its minimum, so the minimum date set next looks
        // blank; DataDoDiario reads it back as no date.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1899, 12, 30));
        // the server's month, as an operator starts from; the earliest date stands for an empty one
        d->setDate(MesDoServidorDoDiario(nome.endsWith(QStringLiteral("fin"))));
        auto *l = new QLabel(rotulo, painel);
        l->setBuddy(d);
        grade->addWidget(l, 1, coluna);
        grade->addWidget(d, 1, coluna + 1);
        // Kept as ISO text, which does not depend on the display format. A remembered text that is
        // not a date is ignored and the month's default stays.
        Memoria.addText(nome + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
        return d;
    };
    edtDataini = data(QStringLiteral("edtDataini"), QStringLiteral("De:"), 0);
    edtDatafin = data(QStringLiteral("edtDatafin"), QString::fromUtf8("Até:"), 2);
    cbxTotalizar = new QCheckBox(QString::fromUtf8("Totalizar por lançamento"), painel);
    cbxTotalizar->setObjectName(QStringLiteral("cbxTotalizar"));
    cbxTotalizar->setChecked(true);
    grade->addWidget(cbxTotalizar, 2, 0, 1, 4);
    cbxDescConta = new QCheckBox(QString::fromUtf8("Incluir descrição da conta"), painel);
    cbxDescConta->setObjectName(QStringLiteral("cbxDescConta"));
    cbxDescConta->setChecked(true);
    grade->addWidget(cbxDescConta, 3, 0, 1, 4);
    edtPaginaInicial = new QSpinBox(painel);
    edtPaginaInicial->setObjectName(QStringLiteral("edtPaginaInicial"));
    edtPaginaInicial->setRange(1, 999999);
    auto *lp = new QLabel(QString::fromUtf8("Página inicial:"), painel);
    lp->setBuddy(edtPaginaInicial);
    grade->addWidget(lp, 4, 0);
    grade->addWidget(edtPaginaInicial, 4, 1);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // Kept as an index: 1 is "Oficial" and any other number falls back to "Simples".
    Memoria.addInteger(QStringLiteral("rgpTipo.ItemIndex"), [this] { return rbtOficial->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 1 ? rbtOficial : rbtSimples)->setChecked(true); });
    // The key comes from the object name, as in "cbxTotalizar.Checked", so renaming the control
    // drops the remembered choice.
    for (QCheckBox *c : {cbxTotalizar, cbxDescConta})
        Memoria.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
    Memoria.addInteger(QStringLiteral("edtPaginaInicial.Value"), [this] { return edtPaginaInicial->value(); },
                       [this](int v) { edtPaginaInicial->setValue(v); });
    PrefixoDaPagina = PersonalizacaoCliente(21) ? QStringLiteral("Folha ") : QString::fromUtf8("Página ");
    // the filter dialog offers the journal's columns
    DefinirCamposDoDiario(TFonteDoDiario::Geral);
    Inicializar();
    RestaurarMemorias();
}

// Runs the real statement with a condition that is never true, so Campos gets the names and types
// of the columns without reading any line. Without a connected company it returns early and leaves
// Campos untouched.
void TDiarioGeral::DefinirCamposDoDiario(TFonteDoDiario fonte)
{
    if (!ModuloDados || !ModuloDados->Empresa.isConnected())
        return;
    Campos.close();
    Campos.setSql(QStringLiteral("select * from (") + ComandoDasColunasDoDiario(fonte) + QStringLiteral(") t where 1 = 0"));
    Campos.open();
}

QString TDiarioGeral::FiltroDoDiario() const
{
    return TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
}

namespace diario_geral {

// Turns the blank date of the form into an invalid QDate, which CalcularDiarioGeral takes as an
// open end.
QDate DataDoDiario(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

} // namespace diario_geral

TVisualizacaoDeRelatorio *TDiarioGeral::CriarTelaDeVisualizacao()
{
    // Checked before the window is created, so a refused period raises its error without leaving
    // an empty preview behind.
    VerificarPeriodo();
    return new TDiarioGeralVisualizacao(ui::mainWindow());
}

void TDiarioGeral::VerificarPeriodo()
{
    const QDate inicio = DataDoDiario(edtDataini), fim = DataDoDiario(edtDatafin);
    // Applies only when both dates are given, and equal dates pass as a period of one day.
    if (inicio.isValid() && fim.isValid() && inicio > fim)
        throw EErro(QString::fromUtf8("Período deve ser informado e data inicial deve ser menor ou igual a data final"));
    // a start on the opening-balance date would list the transfer lines the balances hold already;
    // without an end, the plan in force today
    if (inicio.isValid()) {
        const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
        // The result is not used; the call matters for the refusal it can raise. The larger date
        // keeps the end from preceding a future start: with today at 10/05, a start on 01/06 and
        // no end, the period checked is 01/06 to 01/06.
        PeriodoContabil(inicio, fim.isValid() ? fim : std::max(inicio, hoje));
    }
}

void TDiarioGeral::AbrirDataSets()
{
    // The cast gives null for a preview of another class, and then nothing is calculated.
    auto *tela = qobject_cast<TDiarioGeralVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    tela->Preencher(CalcularDiarioGeral(ModuloDados->Empresa, DataDoDiario(edtDataini), DataDoDiario(edtDatafin), cbxDescConta->isChecked(),
                                        TFonteDoDiario::Geral, FiltroDoDiario(), &CamposDoFiltro),
                    cbxTotalizar->isChecked(), rbtOficial->isChecked());
}

QString TDiarioGeral::DescricaoDasOpcoes()
{
    return TextoPeriodo(DataDoDiario(edtDataini), DataDoDiario(edtDatafin));
}

void TDiarioGeral::MontarTitulo()
{
    // The base class builds the title first, and the page text is replaced afterwards, so the
    // order matters.
    TRelatorioFrp::MontarTitulo();
    // The report counts its pages from 1, so the offset is the initial page less one: starting at
    // 5, the expression adds 4 and the first page prints as 5. A model without this object keeps
    // whatever it has.
    if (auto *m = dynamic_cast<report::Memo *>(ObterObjetoDoRelatorio(QStringLiteral("ctdPagina"), {}, false)))
        m->setText(QStringLiteral("[['%1']+STR([PAGE#]+%2)]").arg(PrefixoDaPagina).arg(edtPaginaInicial->value() - 1));
}

// Ownership of the requester passes to the form, so the caller's pointer is empty after the call.
void AbrirDiarioGeral(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDiarioGeral(ui::mainWindow(), std::move(solicitante)));
}
