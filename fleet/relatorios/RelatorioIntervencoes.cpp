/*
 * Builds the landscape listing of preventive order items and the window that asks for its period,
 * situation, branch and place. One statement with comment marks serves both: the window opens it
 * without rows to learn its columns, and the preview runs it with the marks filled. For a print,
 * PrepararTelaDeVisualizacao writes a fresh statement into the preview's dataset,
 * AplicarFiltroNaQueryPrincipal adds the operator's filter to that text, and PassarParametros
 * binds the values. They need that order, since each works on the text the one before left.
 */
#include "fleet/relatorios/RelatorioIntervencoes.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace intervencoes_preventivas {

// One line per item of the preventive orders; the situation, place and branch conditions
// take their marks, the operator's filter the outer one.
const char *const kIntervencoes[] = {
    "select * from (select Equipamentos.Prefixo as Prefixo, Equipamentos.Modelo as Modelo,",
    " TABSER.CODIGO as [Cod Serviço], TABSER.DESCRICAO as Servico,",
    " COMPARTSM.CODIGO as [Código do compartimento], COMPARTSM.DESCRICAO as Compartimento,",
    " OSINTERNASM.SUBTIPO as Subtipo, IntMan.[Descrição] as Tipo, ITOSINTERNASM.HORAS as Horas,",
    " ITOSINTERNASM.DATAPREV as [Previsão], OSINTERNASM.DATASOLIC as [Solicitação],",
    " ITOSINTERNASM.MARCPREV as [Marcação prevista], ITOSINTERNASM.DATAREAL as [Realização],",
    // a meter typed as 0 is kept: the vehicle's accumulated meter only replaces a real reading
    " case when :Real = 'S' and ITOSINTERNASM.MARCREAL > 0",
    "   then dbo.ObterAcumuladoVeiculoNaData(Equipamentos.[Veículo], ITOSINTERNASM.DATAREAL)",
    "   else ITOSINTERNASM.MARCREAL end as [Marcação real],",
    " OSINTERNASM.CODOS as OS, ITOSINTERNASM.ITEM as Item, ITOSINTERNASM.SERVICO as [Observação],",
    " dbo.VerificaSeOSEstaAberta(OSINTERNASM.NUMOS) as Aberta",
    " from ITOSINTERNASM inner join OSINTERNASM on OSINTERNASM.NUMOS = ITOSINTERNASM.NUMOS",
    " inner join IntMan on IntMan.Ordem = ITOSINTERNASM.TIPOITEMOS",
    " inner join Equipamentos on Equipamentos.Prefixo = OSINTERNASM.EQUIPAMENTO",
    " inner join TABSER on TABSER.CODIGO = ITOSINTERNASM.CODSERVICO",
    " left outer join COMPARTSM on COMPARTSM.CODIGO = ITOSINTERNASM.COMPARTIMENTO",
    " left outer join LOCAL on LOCAL.LOCAL = Equipamentos.Local",
    " where OSINTERNASM.TIPOSV = 'P'",
    " /*situacao*/",
    " /*local*/",
    " /*filial*/",
    " and OSINTERNASM.DATASOLIC >= :DataIni and OSINTERNASM.DATASOLIC < :DataFim) t",
    "/*where*/",
    "order by Prefixo, [Previsão], [Marcação prevista]",
};

// Indexed by the position of edtImprimir: 0 all, 1 pending, 2 realised. The empty text at 0 simply
// removes the mark. The combo's items and the texts in DescricaoDasOpcoes follow the same order,
// so a new choice has to go into all three.
const char *const kSituacoes[] = {"", "and ITOSINTERNASM.DATAREAL is null", "and ITOSINTERNASM.DATAREAL is not null"};

}

namespace intervencoes {

// Works on its own copy, pair by pair in list order, and replaces every occurrence of a mark. A
// mark without a pair is left in the text, where the server reads it as a plain comment.
QString PreencherMarcas(QString sql, const QList<QPair<QString, QString>> &marcas)
{
    for (const auto &[marca, texto] : marcas)
        sql.replace(QRegularExpression(QRegularExpression::escape(marca), QRegularExpression::CaseInsensitiveOption), texto);
    return sql;
}

QString AplicarNaMarca(const QString &sql, const QStringList &condicoes, const QString &ligacao)
{
    // Without conditions `ligacao` must not be written either, or a bare " where " would stand
    // before the "order by".
    if (condicoes.isEmpty())
        return sql;
    QString r = sql;
    // With " where " and the conditions "(a = 1)" and "(b = 2)" the mark becomes " where (a = 1)
    // AND (b = 2)". A condition holding an OR must bring its own parentheses, as none are added
    // here.
    r.replace(QRegularExpression(QStringLiteral("/\\*where\\*/"), QRegularExpression::CaseInsensitiveOption), ligacao + condicoes.join(QStringLiteral(" AND ")));
    return r;
}

void PrepararConsulta(db::Dataset &d, const QString &sql)
{
    // Without the data module the dataset still takes its statement, only with no company
    // connection, so the window can be built.
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(sql);
}

// Turns the operator's text into SQL over the window's fields, then splits that into a condition
// with parameters and the values for them. The caller writes the condition into the statement
// first and binds `valores` afterwards.
void CondicaoDoFiltro(const TRelatorioBase &janela, QStringList &condicoes, QList<QPair<QString, QVariant>> &valores)
{
    // Cleared before the first return, so a list used again does not carry the values of an
    // earlier filter into a statement that lacks their parameters.
    valores.clear();
    const QString texto = TextoDoFiltro(janela.memFiltro->toPlainText(), janela.cbxIgnorarFiltro->isChecked());
    if (texto.isEmpty())
        return;
    const TCondicaoParametrizada f = ParametrizarCondicao(MontarFiltroSQL(texto, janela.CamposDoFiltroComExtras()));
    if (f.texto.isEmpty())
        return;
    // The parentheses keep the filter one unit when it is joined by AND: "(a or b) AND c" would
    // otherwise be read as "a or (b and c)".
    condicoes << u'(' + f.texto + u')';
    valores = f.valores;
}

}


TRelatorioIntervencoesVisualizacao::TRelatorioIntervencoesVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioIntervencoesVisualizacao"));
    // The statement goes in with all its marks still comments; PrepararTelaDeVisualizacao replaces
    // it before a print.
    intervencoes::PrepararConsulta(Intervencoes, TRelatorioIntervencoes::Sql());
    // The data band and the memos find their data by the name frpCampos, so that name is released
    // and given to this window's own query.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Intervencoes);
    Consultas << &Intervencoes;
    const double largura = 780;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QString::fromUtf8("Relatório de intervenções"), largura);
    modelos::OpcoesNoTitulo(pagina, largura, 58, 38);
    report::Band &cabecalho = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 90, largura, 16));
    cabecalho.setRepeatOnEveryPage(true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 110, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // `nome` builds the memo names and is read as Latin-1, so it stays plain ASCII and must be
    // unique: two columns are titled "Marcação" but are named MarcPrev and MarcReal. `campo` must
    // equal an alias of the statement, accents included.
    struct Coluna {
        const char *nome, *titulo, *campo;
        double x, largura;
        report::DisplayFormat formato;
        bool direita;
    };
    const report::DisplayFormat dia = report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"));
    const report::DisplayFormat marcacao = report::DisplayFormat::number(QStringLiteral("#,##0.##"));
    // The positions are fixed by hand: Servico starts at 62 and is 140 wide, so it ends at 202 and
    // the next column starts at 204. The last one ends at 732 + 48 = 780, the full `largura`, so
    // widening a column means shifting those after it and taking the space from another.
    for (const Coluna &c : {Coluna{"Modelo", "Modelo", "Modelo", 0, 60, {}, false}, Coluna{"Servico", "Serviço", "Servico", 62, 140, {}, false},
                            Coluna{"Compartimento", "Compartimento", "Compartimento", 204, 100, {}, false},
                            Coluna{"Tipo", "Tipo", "Tipo", 306, 80, {}, false}, Coluna{"Horas", "Horas", "Horas", 388, 40, {}, true},
                            Coluna{"Previsao", "Previsão", "Previsão", 432, 56, dia, false},
                            Coluna{"MarcPrev", "Marcação", "Marcação prevista", 490, 56, marcacao, true},
                            Coluna{"Realizacao", "Realização", "Realização", 552, 56, dia, false},
                            Coluna{"MarcReal", "Marcação", "Marcação real", 610, 56, marcacao, true},
                            Coluna{"OS", "OS", "OS", 670, 60, {}, false}, Coluna{"Prefixo", "Prefixo", "Prefixo", 732, 48, {}, false}}) {
        report::Memo &t = cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.titulo));
        QFont f = t.font();
        f.setBold(true);
        t.setFont(f);
        // The cell's text is an expression the report resolves for each row, such as
        // [frpCampos."Marcação prevista"].
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12),
                                        QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(c.campo)));
        d.setDisplayFormat(c.formato);
        // The title is aligned with its figures, so both memos change together.
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
    report::Band &rodape = pagina.addBand(report::BandType::MasterFooter, QStringLiteral("bndRodape"), QRectF(0, 126, largura, 4));
    // An empty memo with only its top frame draws the closing line.
    rodape.addMemo(QStringLiteral("linRodape"), QRectF(0, 1, largura, 1), QString()).setFrame(report::Frame{report::Frame::Top});
}

QString TRelatorioIntervencoes::Sql()
{
    QStringList linhas;
    for (const char *l : intervencoes_preventivas::kIntervencoes)
        linhas << QString::fromUtf8(l);
    return linhas.join(u'\n');
}

// The combos are filled before the signals are connected, so the first fill sets off no handler.
// Each remembered control is registered in Memoria before RestaurarMemorias runs at the end, where
// the stored values replace the defaults set here.
TRelatorioIntervencoes::TRelatorioIntervencoes(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioIntervencoes"));
    setWindowTitle(QString::fromUtf8("Relatório de intervenções"));
    if (ModuloDados) {
        // the filter's columns are the outer select's own, named as printed
        Campos.setConnection(&ModuloDados->Empresa);
        // "where 1=0" gives the columns without reading a row for the filter. It goes in the outer
        // mark, so the columns are the aliases of the inner select.
        Campos.setSql(intervencoes::PreencherMarcas(Sql(), {{QStringLiteral("/*where*/"), QStringLiteral("where 1=0")}}));
        // The three parameters stand in the statement whatever the marks hold, so they get a value
        // before the open. Which value does not matter, as no row can pass.
        Campos.paramByName(QStringLiteral("Real")).setValue(QStringLiteral("N"));
        Campos.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
        if (db::Field *f = Campos.findField(QStringLiteral("Modelo")))
            f->setVisible(false);
    }
    auto *caixa = new QGridLayout;
    edtDataini = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataini"));
    edtDatafim = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDatafim"));
    // The default period ends on the server's date, so a workstation with a wrong clock still
    // proposes the right one; the local date serves only without the data module.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataini->setDate(PrimeiroDiaDoMes(hoje));
    edtDatafim->setDate(hoje);
    auto *de = new QLabel(QString::fromUtf8("Período de:"), pgnOpcoes);
    de->setBuddy(edtDataini);
    auto *ate = new QLabel(QString::fromUtf8("até:"), pgnOpcoes);
    ate->setBuddy(edtDatafim);
    auto *linhaDatas = new QHBoxLayout;
    linhaDatas->addWidget(edtDataini);
    linhaDatas->addWidget(ate);
    linhaDatas->addWidget(edtDatafim);
    caixa->addWidget(de, 0, 0);
    caixa->addLayout(linhaDatas, 0, 1, 1, 2);
    edtImprimir = new QComboBox(pgnOpcoes);
    edtImprimir->setObjectName(QStringLiteral("edtImprimir"));
    // These positions are the indexes into kSituacoes and into the texts of DescricaoDasOpcoes,
    // and the number stored in Memoria.
    edtImprimir->addItems({QStringLiteral("Todas"), QStringLiteral("Pendentes"), QStringLiteral("Realizadas")});
    auto *li = new QLabel(QString::fromUtf8("Imprimir Intervenções"), pgnOpcoes);
    li->setBuddy(edtImprimir);
    caixa->addWidget(li, 1, 0);
    caixa->addWidget(edtImprimir, 1, 1, 1, 2);
    Filial = MontarCodigoEDescricao(pgnOpcoes, caixa, 2, QStringLiteral("Filial"), "edtFilial", "cbxFilial", "TabelaFilialConsulta", 3);
    Local = MontarCodigoEDescricao(pgnOpcoes, caixa, 3, QStringLiteral("Local"), "edtLocal", "cbxLocal", "TabelaLocalConsulta", 3);
    // The description comes first and the code second; the handlers below read the code back from
    // the item's data.
    PreencherDescricoes(cbxFilial, QStringLiteral("select descfil, Filial from Filial order by Filial"), {});
    CarregarLocais();
    cbxReal = new QCheckBox(QString::fromUtf8("Considerar acumulado real de realização"), pgnOpcoes);
    cbxReal->setObjectName(QStringLiteral("cbxReal"));
    caixa->addWidget(cbxReal, 4, 0, 1, 3);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(caixa, 4, 0, 1, 2);

    // the branch leads the places while its code has the focus
    connect(edtFilial, &QLineEdit::textChanged, this, [this] {
        // When the combo writes the code, this signal fires too. The focus test leaves that case
        // to the combo's own handler, so the places are loaded once and the two controls do not
        // drive each other in turn.
        if (!edtFilial->hasFocus())
            return;
        SelecionarDescricao(Filial);
        CarregarLocais();
    });
    connect(cbxFilial, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Selections made by the program, such as a refill or the match of a typed code, must not
        // write over the code.
        if (!cbxFilial->hasFocus())
            return;
        // Entry 0 stands for no branch and -1 is Qt's index for no selection, so both clear the
        // code.
        edtFilial->setText(i <= 0 ? QString() : cbxFilial->itemData(i).toString());
        CarregarLocais();
    });
    connect(edtLocal, &QLineEdit::textChanged, this, [this] {
        // Skipped only while the operator is choosing in the combo, whose selection is then
        // already right. A code set by the program, with the focus on neither control, does select
        // its description.
        if (edtLocal->hasFocus() || !cbxLocal->hasFocus())
            SelecionarDescricao(Local);
        // Runs in every case, because the text of the combo's first entry depends on whether the
        // code is empty.
        AtualizarControles();
    });
    connect(cbxLocal, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!cbxLocal->hasFocus())
            return;
        edtLocal->setText(i <= 0 ? QString() : cbxLocal->itemData(i).toString());
    });

    for (QDateEdit *d : {edtDatafim, edtDataini})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &s) {
            // A stored text that is no ISO date leaves the default in place. The ISO form also
            // keeps the memory independent of the display format.
            if (const QDate v = QDate::fromString(s, Qt::ISODate); v.isValid())
                d->setDate(v);
        });
    Memoria.addText(QStringLiteral("edtImprimir.ItemIndex"), [this] { return QString::number(edtImprimir->currentIndex()); }, [this](const QString &s) {
        bool ok = false;
        const int i = s.toInt(&ok);
        // A stored "7" or a text that is no number is ignored, and the current choice stays.
        if (ok && i >= 0 && i < edtImprimir->count())
            edtImprimir->setCurrentIndex(i);
    });
    Memoria.addText(QStringLiteral("edtFilial.Text"), [this] { return edtFilial->text(); }, [this](const QString &s) {
        edtFilial->setText(s);
        // During a restore the branch's code does not have the focus, so its textChanged handler
        // returns at once; the description and the places have to be brought up to date here.
        SelecionarDescricao(Filial);
        CarregarLocais();
    });
    Memoria.addText(QStringLiteral("edtLocal.Text"), [this] { return edtLocal->text(); }, [this](const QString &s) {
        edtLocal->setText(s);
        // Setting the same text again emits no textChanged, so these two calls do not rely on the
        // handler.
        SelecionarDescricao(Local);
        AtualizarControles();
    });
    Memoria.addText(QStringLiteral("cbxReal.Checked"), [this] { return cbxReal->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                    [this](const QString &s) { cbxReal->setChecked(s == u"1"); });
    Inicializar();
    // the report keeps its own order
    clbCampos->hide();
    lblOrdem->hide();
    // Comes after the defaults and the registrations, as a value restored earlier would be
    // overwritten by them.
    RestaurarMemorias();
    AtualizarControles();
}

// Fills the place combo with the places of the chosen branch, or with all of them when no branch
// is given. The refill loses the selection, so it is found again from the code in edtLocal, which
// this method leaves as it is.
void TRelatorioIntervencoes::CarregarLocais()
{
    const QString filial = Filial.Texto();
    if (filial.isEmpty())
        PreencherDescricoes(cbxLocal, QStringLiteral("select descloc, local from local order by local"), {});
    else
        PreencherDescricoes(cbxLocal, QStringLiteral("select descloc, local from local where local.filial = :Filial order by local"), {{QStringLiteral("Filial"), filial}});
    SelecionarDescricao(Local);
    AtualizarControles();
}

void TRelatorioIntervencoes::AtualizarControles()
{
    // the framework's own update keeps the print and export buttons right
    TRelatorioFrp::AtualizarControles();
    // The combo is null until the constructor has built the place controls, and without entries
    // there is no first one to rename.
    if (!cbxLocal || cbxLocal->count() == 0)
        return;
    cbxLocal->setItemText(0, Local.Texto().isEmpty() ? QStringLiteral("Todos os locais") : QString());
}

QString TRelatorioIntervencoes::DescricaoDasOpcoes()
{
    static const char *const situacoes[] = {"Todas as intervenções", "Intervenções não realizadas", "Intervenções realizadas"};
    const QString crlf = QStringLiteral("\r\n");
    // An index of -1, no selection, counts as "Todas", the same bound PrepararTelaDeVisualizacao
    // uses, so the printed text and the condition agree.
    const int i = qBound(0, edtImprimir->currentIndex(), 2);
    // Qt's dates take MM for the month, as mm means minutes there; the report's own display format
    // is written dd/mm/yyyy.
    QString texto = QStringLiteral("Período de: ") + edtDataini->date().toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até: ")
                    + edtDatafim->date().toString(QStringLiteral("dd/MM/yyyy")) + crlf + QString::fromUtf8(situacoes[i]) + crlf
                    + (Local.Texto().isEmpty() ? QStringLiteral("Todos os locais") : Local.TextoDaDescricao());
    // the pending items have no realisation, so no meter to speak of
    if (i != 1)
        texto += crlf + QString::fromUtf8(cbxReal->isChecked() ? "Considerando acumulado real de realização" : "Considerando acumulado informado na realização");
    return texto;
}

TVisualizacaoDeRelatorio *TRelatorioIntervencoes::CriarTelaDeVisualizacao()
{
    return new TRelatorioIntervencoesVisualizacao(ui::mainWindow());
}

void TRelatorioIntervencoes::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TRelatorioIntervencoesVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // the codes are bound values; a mark not set keeps its comment
    QList<QPair<QString, QString>> marcas{{QStringLiteral("/*situacao*/"), QString::fromUtf8(intervencoes_preventivas::kSituacoes[qBound(0, edtImprimir->currentIndex(), 2)])}};
    if (!Local.Texto().isEmpty())
        marcas.append({QStringLiteral("/*local*/"), QStringLiteral("and Equipamentos.Local = :Local")});
    // LOCAL is joined by a left outer join, so equipment without a place is listed until this
    // condition is set; its FILIAL is then null and the row drops out.
    if (!Filial.Texto().isEmpty())
        marcas.append({QStringLiteral("/*filial*/"), QStringLiteral("and LOCAL.FILIAL = :Filial")});
    tela->Intervencoes.close();
    // Starts from Sql() each time and not from the dataset's text, so no condition of an earlier
    // print survives.
    tela->Intervencoes.setSql(intervencoes::PreencherMarcas(Sql(), marcas));
}

void TRelatorioIntervencoes::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelatorioIntervencoesVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // The values outlive this method, as PassarParametros binds them later; clearing first keeps
    // those of a removed filter out.
    valoresDoFiltro_.clear();
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    if (texto.isEmpty())
        return;
    const TCondicaoParametrizada f = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    if (f.texto.isEmpty())
        return;
    valoresDoFiltro_ = f.valores;
    db::Dataset &q = tela->Intervencoes;
    const QString sql = q.sqlText();
    q.close();
    q.setSql(intervencoes::AplicarNaMarca(sql, {u'(' + f.texto + u')'}, QStringLiteral(" where ")));
}

// Binds to the statement as it now stands, so it must follow the last setSql of the two methods
// above.
void TRelatorioIntervencoes::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioIntervencoesVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    db::Dataset &q = tela->Intervencoes;
    // The period is half open: from the first day's midnight up to, but without, the midnight
    // after the last day. With the 31st as last day the limit is the 1st at 0:00, and a request of
    // 23:30 on the 31st is still in.
    q.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
    // the last day whole
    q.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDatafim->date().addDays(1), QTime(0, 0)));
    q.paramByName(QStringLiteral("Real")).setValue(cbxReal->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // Local and Filial exist as parameters only when their mark was filled, so they are looked up
    // and may be missing; the three above are part of every statement.
    if (db::Param *p = q.params().find(QStringLiteral("Local")))
        p->setValue(Local.Texto());
    if (db::Param *p = q.params().find(QStringLiteral("Filial")))
        p->setValue(Filial.Texto());
    // The condition is already in the statement, so only the values are handed over and its text
    // stays empty.
    if (!valoresDoFiltro_.isEmpty())
        PassarValoresDoFiltro(q, TCondicaoParametrizada{QString(), valoresDoFiltro_});
}

void AbrirRelatorioIntervencoes(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioIntervencoes(ui::mainWindow(), std::move(solicitante)));
}
