/*
 * Generates preventive orders by sequence: the step that follows the machine's stored SeqRef
 * decides which lines of the model's plan go into the order. GerarOS sets up the window of
 * readings, the step and the sorted lines, and analisarSequencia goes through them, creating the
 * header with the first item that qualifies. The order in progress lives in members such as
 * numos_, naOrdem_ and vencimento_, so one generator handles one order at a time. Subassemblies
 * take a shorter path, by their own durability. No transaction is opened or closed here: the
 * caller must hold one and roll it back on an exception.
 */
#include "fleet/os/GeracaoPorSequencias.h"
#include "fleet/os/AcessoDaOS_p.h"
#include "fleet/os/OrdemDeServico.h"

#include "fleet/Veiculo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"

#include <algorithm>
#include <cmath>

using namespace os_detalhe;

namespace {

// Fifteen significant digits without trailing zeros: 250.0 gives "250".
QString NumeroDaSequencia(double v) { return QString::number(v, 'g', 15); }

}

TOSVond::TOSVond(QObject *dono, db::Connection *conexao) : TOS(dono, conexao) { setObjectName(QStringLiteral("OSVond")); }

// The result is a search key, compared with SeqMan.Nome and SeqManProg.Tipo, so its spelling must
// match those rows. " h " gives "Hora"; an unknown unit goes through trimmed.
QString TOSVond::NomeDaUnidade(const QString &unidade)
{
    const QString u = unidade.trimmed().toUpper();
    if (u == u"H")
        return QStringLiteral("Hora");
    if (u == u"K")
        return QStringLiteral("Km");
    if (u == u"D")
        return QStringLiteral("Dias");
    return unidade.trimmed();
}

// Returns the order's NUMOS, or 0 when there is none. A 0 with motivo_ filled is something to
// report, a 0 without it only means that nothing is due.
int TOSVond::GerarOS(const QString &prefixo)
{
    db::Connection &c = Conexao();
    // The same generator serves one machine after another, so the texts and flags of the previous
    // one are cleared first.
    motivo_.clear();
    advertencia_.clear();
    principalEncontrado_ = false;
    naoDevido_ = false;
    temVencimento_ = false;
    QVariant atr, plano;
    comecarEquipamento(prefixo, atr, plano);
    const Linha equipamento = Ler(c, QStringLiteral("select SeqRef from EQUIPSM where PREFIXO = :P"), {{"P", prefixo_}}).value(0);
    // Kept as read, to be compared again in the final update.
    seqRefLida_ = Campo(equipamento, "SeqRef").toDouble();

    // the window: from the last generation on, unless INDICEATR bounds it
    inicio_ = atr.isNull() ? Truncado(acRefLido_ + 1)
                           : std::max(Truncado(acumulado_ - atr.toDouble()), Truncado(acRefLido_ + indiceAnt_));
    fim_ = Truncado(acumulado_ + indiceAnt_);
    passar("lido");
    // An empty window ends the work before the plan is read, and without a reason.
    if (inicio_ >= fim_)
        return 0;

    const QString unidade = NomeDaUnidade(veiculo_->qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString());
    intervaloBase_ = Valor(c, QStringLiteral("select min(Intervalo) from SeqMan where Nome = :U"), {{"U", unidade}}).toDouble();
    // The next step is the first, by Ordem, whose Progressão is beyond SeqRef. With steps at 250,
    // 500, 750 and 1000, a SeqRef of 500 leads to 750; at 1000 nothing lies beyond, and the query
    // after this one starts the cycle again at Ordem 1.
    QList<Linha> passo = Ler(c,
                             QString::fromUtf8("select top 1 Sequencia, Progressão from SeqManProg where Tipo = :U and Progressão > :R "
                                               "order by Ordem, Id_SeqManProg"),
                             {{"U", unidade}, {"R", seqRefLida_}});
    if (passo.isEmpty())
        passo = Ler(c, QString::fromUtf8("select top 1 Sequencia, Progressão from SeqManProg where Tipo = :U and Ordem = 1 order by Id_SeqManProg"),
                    {{"U", unidade}});
    // Without steps for the unit the sequence is 0, which excludes all the plan's lines below and
    // ends in the reason about missing services.
    sequencia_ = passo.isEmpty() ? 0 : Campo(passo.front(), "Sequencia").toInt();
    progressao_ = passo.isEmpty() ? 0 : Campo(passo.front(), "Progressão").toInt();

    principal_ = Valor(c, QStringLiteral("select ServicoPrincipalPreventivas from PARFROTA")).toString().trimmed();
    const QString principalDoPlano = principal_.isEmpty() ? QStringLiteral("32.6") : principal_;
    // The basic plan is null in the table and -1 here, the same value the coalesce in the queries
    // gives.
    const int numeroDoPlano = plano.isNull() ? -1 : plano.toInt();
    plano_ = numeroDoPlano;
    const QList<Linha> itens = Ler(c,
        QStringLiteral("select i.INTERV, i.COMPARTIMENTO, i.SERVICO, i.HORAS, t.Tipo as TipoDoServico, t.GrupoServ, m.Parada "
                       "from ITPLANOINTERVSM i left join TABSER t on t.CODIGO = i.SERVICO left join IntMan m on m.Ordem = i.INTERV "
                       "where i.MODELO = :M and coalesce(i.PLANO, -1) = :P"),
        {{"M", modelo_}, {"P", numeroDoPlano}});
    const int r = sequencia_;
    std::vector<TLinha> linhas;
    // The greatest proper divisor of the step among the main service's revisions. For step 1000
    // with revisions at 250, 500 and 750 it is 500, as 750 doesn't divide 1000. It needs a loop of
    // its own, since the classification depends on the final value.
    int maiorDivisorPrincipal = 0;
    for (const Linha &l : itens) {
        const int h = Campo(l, "HORAS").toInt();
        if (Texto(l, "SERVICO").compare(principalDoPlano, Qt::CaseInsensitive) == 0 && Texto(l, "TipoDoServico") == QString::fromUtf8("Revisão")
            && h > 0 && h < r && r % h == 0)
            maiorDivisorPrincipal = std::max(maiorDivisorPrincipal, h);
    }
    for (const Linha &l : itens) {
        TLinha x;
        x.horas = Campo(l, "HORAS").toInt();
        x.interv = Texto(l, "INTERV");
        x.compartimento = Texto(l, "COMPARTIMENTO");
        x.servico = Texto(l, "SERVICO");
        x.grupo = Texto(l, "GrupoServ");
        x.parada = Texto(l, "Parada").toUpper() == u"S";
        const bool revisao = Texto(l, "TipoDoServico") == QString::fromUtf8("Revisão");
        const bool principal = x.servico.compare(principalDoPlano, Qt::CaseInsensitive) == 0;
        // This test also protects the remainders below from a division by zero.
        if (r <= 0 || x.horas <= 0)
            continue;
        // For step 1000, the main service's revision at 1000 is class 1 and another service's
        // revision at 1000 is class 2. A service that isn't a revision, at 250, is class 3,
        // because 250 divides 1000. The main revision at 500, if that is the greatest divisor, is
        // class 4. Another service's revision at 500 is left out.
        if (principal && revisao && x.horas == r)
            x.classe = 1;
        else if (revisao && x.horas == r)
            x.classe = 2;
        else if (!revisao && x.horas <= r && r % x.horas == 0)
            x.classe = 3;
        else if (principal && revisao && x.horas == maiorDivisorPrincipal)
            x.classe = 4;
        else
            continue;
        // Plan items that agree in these keys become one line, because analisarSequencia reads all
        // the items of a line again by the same keys.
        const auto igual = [&](const TLinha &o) {
            return o.classe == x.classe && o.horas == x.horas && o.parada == x.parada && o.interv == x.interv && o.compartimento == x.compartimento
                   && o.servico == x.servico;
        };
        if (std::none_of(linhas.begin(), linhas.end(), igual))
            linhas.push_back(x);
    }
    // By class, then the larger hours first, then the lines that stop the machine; the codes only
    // settle ties. The order is part of the rule: analisarSequencia gives up at the first line
    // without a stop while nothing has been generated.
    std::sort(linhas.begin(), linhas.end(), [](const TLinha &a, const TLinha &b) {
        return std::make_tuple(a.classe, -a.horas, !a.parada, a.interv, a.compartimento, a.servico)
               < std::make_tuple(b.classe, -b.horas, !b.parada, b.interv, b.compartimento, b.servico);
    });
    if (linhas.empty()) {
        motivo_ = QStringLiteral("Não há serviços cadastrados para o modelo '%1' plano %2")
                      .arg(modelo_, numeroDoPlano == -1 ? QStringLiteral("básico") : QString::number(numeroDoPlano));
        return 0;
    }
    // The first pass accepts only what falls in the window and finds the longest stop. If it
    // generated something, the second pass uses that stop to add the lines whose hours divide it;
    // naOrdem_ keeps out those already in the order.
    largo_ = false;
    analisarSequencia(linhas);
    if (gerou_) {
        largo_ = maiorParada_ > 0;
        analisarSequencia(linhas);
    }
    if (!gerou_)
        return 0;
    // AcRef takes the due point, not the current reading: an order due at 10000 and generated at
    // 9980 leaves 10000, so an early order doesn't shift the next ones. The where clause demands
    // the values read at the start, within 0.0001, so the row moves only if no other station has
    // changed it meanwhile.
    const int movidos = Executar(c,
        QStringLiteral("update EQUIPSM set AcRef = :AcRef, SeqRef = :SeqRef where PREFIXO = :Prefixo "
                       "and abs(coalesce(AcRef, 0) - :Lido) < 0.0001 and abs(coalesce(SeqRef, 0) - :SeqLida) < 0.0001"),
        {{"AcRef", vencimento_}, {"SeqRef", progressao_}, {"Prefixo", prefixo_}, {"Lido", acRefLido_}, {"SeqLida", seqRefLida_}});
    // The exception makes the caller roll back the header and items already inserted.
    if (movidos != 1)
        throw EErro(QStringLiteral("A OS do equipamento %1 foi gerada em outra estação enquanto esta a gerava; nada foi gravado").arg(prefixo_));
    IncorporarPendentes(numos_, prefixo_);
    return numos_;
}

// Expects the lines classified and sorted by GerarOS, and is called again with largo_ set. The due
// point is fixed by the first item of the main service and then shared by the lines that follow.
void TOSVond::analisarSequencia(const std::vector<TLinha> &linhas)
{
    db::Connection &c = Conexao();
    bool principalPresente = false;
    for (const TLinha &l : linhas)
        if (!principal_.isEmpty() && l.servico.compare(principal_, Qt::CaseInsensitive) == 0) {
            principalPresente = true;
            if (l.classe == 1)
                principalEncontrado_ = true;
        }
    // Only a class 1 line counts as found. With just a class 4 line the order can still be
    // generated, and the warning goes along with it.
    if (!principalEncontrado_)
        advertencia_ = QStringLiteral("Modelo %1 está sem serviço preventivo mecânico para a sequência de %2").arg(modelo_, NumeroDaSequencia(sequencia_));
    for (const TLinha &linha : linhas) {
        // The pass ends when the main service isn't among the lines, when a line without a stop
        // comes before anything was generated, or when the main service turned out not to be due.
        if (!principalPresente || (!linha.parada && !gerou_) || naoDevido_)
            break;
        const QList<Linha> itens = Ler(c,
            QStringLiteral("select * from ITPLANOINTERVSM where MODELO = :M and coalesce(PLANO, -1) = :P and INTERV = :I "
                           "and coalesce(COMPARTIMENTO, '') = :C and SERVICO = :S and HORAS = :H order by ID_Item"),
            {{"M", modelo_}, {"P", plano_}, {"I", linha.interv}, {"C", linha.compartimento}, {"S", linha.servico}, {"H", linha.horas}});
        // The reading is taken afresh for each line, while inicio_ and fim_ stay as GerarOS
        // computed them.
        veiculo_->LimparCache();
        acumulado_ = veiculo_->ObterAcumuladoNaData(QDateTime());
        // the plan's intervention codes are numbers here
        bool numerico = false;
        // The code is compared as a number further on, where "01" and "1" are the same
        // intervention.
        const int interv = linha.interv.toInt(&numerico);
        if (!numerico)
            throw EErro(QStringLiteral("'%1' não é um código de intervenção válido para a geração por sequências").arg(linha.interv));
        const bool principal = linha.servico.compare(principal_, Qt::CaseInsensitive) == 0;
        for (const Linha &item : itens) {
            const int h = Campo(item, "HORAS").toInt();
            // Each earlier item of the same service, compartment and intervention gives its real
            // reading, or else the planned one. The left joins also keep the machine when it has
            // no such item, and then AcRef is used. The highest value wins; items aggregated to
            // another are ignored.
            const QList<Linha> ultima = Ler(c,
                QStringLiteral("select top 1 coalesce(i.MARCREAL, i.MARCPREV, e.AcRef) as MarcPrev from EQUIPSM e "
                               "left join OSINTERNASM o on o.EQUIPAMENTO = e.PREFIXO "
                               "left join ITOSINTERNASM i on i.NUMOS = o.NUMOS and i.TIPO = 'P' and i.AgregadoAoItem is null "
                               "and i.TIPOITEMOS = :I and i.CODSERVICO = :S and coalesce(i.COMPARTIMENTO, '') = :C "
                               "where e.PREFIXO = :E order by coalesce(i.MARCREAL, i.MARCPREV, e.AcRef) desc"),
                {{"I", linha.interv}, {"S", linha.servico}, {"C", linha.compartimento}, {"E", prefixo_}});
            const double marcPrev = ultima.isEmpty() ? acRefLido_ : Campo(ultima.front(), "MarcPrev").toDouble();
            if (principal && !temVencimento_) {
                const QVariant primeira = Campo(item, "HORAS_PRIMEIRA");
                // With the last reading at 9750 and a base interval of 250, the due point is
                // 10000. A reading of 0 means there is no earlier one: HORAS_PRIMEIRA is then the
                // due point, or the base interval if that is null.
                vencimento_ = marcPrev != 0 ? marcPrev + intervaloBase_ : (primeira.isNull() ? intervaloBase_ : primeira.toDouble());
                disparo_ = obterDataDisparo(vencimento_);
                // Due at 10000 with INDICEANT 50, the service is accepted from 9950 on, less the
                // tolerance. At 9900 the flag is set, which also stops any later line.
                if (acumulado_ < vencimento_ - indiceAnt_ - kTolerancia) {
                    naoDevido_ = true;
                    return;
                }
                // Differs from vencimento_ only for a first service with HORAS_PRIMEIRA: with 50
                // there and a base interval of 250, the item gets ACUMINT 50 and MARCPREV 250.
                leituraPlanejada_ = intervaloBase_ + marcPrev;
                temVencimento_ = true;
            }
            if (!temVencimento_ && interv != 1)
                continue;  // no due point before the main overhaul
            const double v = vencimento_;
            // True only in the second pass and for a proper divisor: with a longest stop of 1000,
            // hours of 250 or 500 qualify, but 400 and 1000 don't.
            const bool divide = largo_ && h > 0 && h < maiorParada_ && maiorParada_ % h == 0;
            // Beyond the window's end only a divisor of the longest stop goes on; it joins the
            // order because the machine will be stopped anyway.
            if (v > fim_ && !divide)
                break;
            if (v >= inicio_ && !naOrdem_.contains(chave(linha.servico, linha.compartimento, linha.interv))) {
                // The header waits for the first item, so a machine with nothing due leaves no
                // empty order behind.
                if (!numos_)
                    criarCabecalhoVond(QString());
                QHash<QString, QVariant> i = item;
                incluirItemVond(i, linha.grupo, leituraPlanejada_, QVariant());
                if (linha.parada && h > maiorParada_)
                    maiorParada_ = h;
                gerou_ = true;
                // One item per line is enough; the others with the same keys aren't tried.
                break;
            }
            if (divide)
                break;
        }
    }
    // Runs at the end of each pass that has an order, so the second pass covers the items it
    // added. The oil note is rebuilt whole each time.
    if (gerou_) {
        anotarTrocasDeOleo();
        incluirServicosPreditivos();
    }
}

// Needs prefixo_ and acumulado_ already set, and leaves numos_, codigo_ and dataSolicitacao_ for
// the items that follow. A blank subtipo, as for a whole machine, is stored as null.
void TOSVond::criarCabecalhoVond(const QString &subtipo)
{
    db::Connection &c = Conexao();
    dataSolicitacao_ = QDateTime(ModuloDados && &c == &ModuloDados->Empresa ? ModuloDados->ObterDataServidor()
                                                                              : Valor(c, QStringLiteral("select getdate()")).toDateTime().date(),
                                 QTime(0, 0));
    // the workshop of the vehicle's branch, or the vehicle's own place
    QString local = ObterLocalDaOS(c, prefixo_, QStringLiteral("P"));
    if (local.isEmpty())
        local = ObterLocalDaOS(c, prefixo_, QStringLiteral("C"));
    QString lugar = local;
    // Only the order's code uses the padded place, "7" as "007"; the Local column receives the
    // place as found.
    while (lugar.size() < 3)
        lugar.prepend(u'0');
    codigo_ = GerarCodigoOS(c, prefixo_, dataSolicitacao_, QStringLiteral("P"), lugar);
    const QString login = ModuloDados ? ModuloDados->ObterNomeOperador() : QString();
    const int cadastro = login.isEmpty() ? 0 : Valor(c, QStringLiteral("select Cadastro from Operador where Nome = :N"), {{"N", login}}).toInt();
    numos_ = insercoes_
                 ->Inserir(QStringLiteral("OSINTERNASM"), QStringLiteral("NUMOS"),
                           {{QStringLiteral("TIPOOS"), QStringLiteral("A")},
                            {QStringLiteral("TIPOSV"), QStringLiteral("P")},
                            {QStringLiteral("EQUIPAMENTO"), prefixo_},
                            {QStringLiteral("MARCSOLIC"), acumulado_},
                            {QStringLiteral("DATASOLIC"), dataSolicitacao_},
                            {QStringLiteral("CODOS"), codigo_},
                            {QStringLiteral("Local"), local.isEmpty() ? QVariant() : QVariant(local)},
                            {QStringLiteral("Login"), login.isEmpty() ? QVariant() : QVariant(login.left(45))},
                            {QStringLiteral("CadastroSolicitante"), cadastro > 0 ? QVariant(cadastro) : QVariant()},
                            {QStringLiteral("SUBTIPO"), subtipo.isEmpty() ? QVariant() : QVariant(subtipo)}})
                 .toInt();
    passar("cabecalho");
}

// Inserts the item, its components and, by calling itself, the items aggregated to it at any
// depth. The aggregated ones carry the parent's id and no planned reading, but share its due
// point.
qint64 TOSVond::incluirItemVond(const QHash<QString, QVariant> &item, const QString &grupo, const QVariant &marcPrev, const QVariant &agregadoAo)
{
    db::Connection &c = Conexao();
    const QString servico = Texto(item, "SERVICO"), compartimento = Texto(item, "COMPARTIMENTO"), interv = Texto(item, "INTERV");
    // Marked before the recursion, so plan items that aggregate each other don't go round
    // endlessly and none enters twice.
    naOrdem_.insert(chave(servico, compartimento, interv));
    const qint64 id = insercoes_
                          ->Inserir(QStringLiteral("ITOSINTERNASM"), QStringLiteral("ID_ITOSINTERNA"),
                                    {{QStringLiteral("NUMOS"), numos_},
                                     {QStringLiteral("CODSERVICO"), servico},
                                     {QStringLiteral("GrupoServ"), grupo.isEmpty() ? QVariant() : QVariant(grupo)},
                                     {QStringLiteral("COMPARTIMENTO"), compartimento.isEmpty() ? QVariant() : QVariant(compartimento)},
                                     {QStringLiteral("TIPO"), QStringLiteral("P")},
                                     {QStringLiteral("HORAS"), Campo(item, "HORAS")},
                                     {QStringLiteral("ACUMINT"), vencimento_},
                                     {QStringLiteral("MARCPREV"), marcPrev},
                                     {QStringLiteral("DATAPREV"), disparo_.existe ? QVariant(disparo_.data) : QVariant()},
                                     {QStringLiteral("ACUMDISP"), disparo_.existe ? QVariant(disparo_.acumulado) : QVariant()},
                                     {QStringLiteral("TIPOITEMOS"), interv},
                                     {QStringLiteral("AgregadoAoItem"), agregadoAo}})
                          .toLongLong();
    // Components marked inactive are skipped; a null mark counts as active.
    for (const Linha &l : Ler(c,
                              QStringLiteral("select a.ID_Componente, a.Obs from ITPLANOINTERVCP a inner join COMPARTMODCP p on p.ID = a.ID_Componente "
                                             "where a.ID_Item = :I and coalesce(p.Inativo, 'N') = 'N' order by a.ID_Componente"),
                              {{"I", Campo(item, "ID_Item")}}))
        insercoes_->Inserir(QStringLiteral("ITOSINTERNACP"), QString(),
                            {{QStringLiteral("ID_ITOSINTERNA"), id}, {QStringLiteral("ID_Componente"), Campo(l, "ID_Componente")},
                             {QStringLiteral("Obs"), Campo(l, "Obs")}});
    passar("item");
    for (const Linha &l : Ler(c,
                              QStringLiteral("select i.*, t.GrupoServ as GrupoDoServico from ITPLANOINTERVAG a inner join ITPLANOINTERVSM i on i.ID_Item = a.ID_ItemAgregado "
                                             "left join TABSER t on t.CODIGO = i.SERVICO where a.ID_Item = :I order by i.ID_Item"),
                              {{"I", Campo(item, "ID_Item")}}))
        if (!naOrdem_.contains(chave(Texto(l, "SERVICO"), Texto(l, "COMPARTIMENTO"), Texto(l, "INTERV"))))
            incluirItemVond(l, Texto(l, "GrupoDoServico"), QVariant(), id);
    return id;
}

// Writes the compartments of the order's oil changes into its observations, such as "Motor -
// Transmissão", in the order the items were inserted and cut at 1000 characters. The text replaces
// what was there, so running it twice doesn't repeat names; without an oil change the field isn't
// touched.
void TOSVond::anotarTrocasDeOleo()
{
    db::Connection &c = Conexao();
    QStringList compartimentos;
    for (const Linha &l : Ler(c,
                              QStringLiteral("select c.DESCRICAO from ITOSINTERNASM i inner join TABSER t on t.CODIGO = i.CODSERVICO "
                                             "inner join COMPARTSM c on c.CODIGO = i.COMPARTIMENTO where i.NUMOS = :N and t.eTrocaDeOleo = 'S' "
                                             "order by i.ID_ITOSINTERNA"),
                              {{"N", numos_}}))
        compartimentos << Texto(l, "DESCRICAO");
    if (!compartimentos.isEmpty())
        Executar(c, QString::fromUtf8("update OSINTERNASM set Observações = :O where NUMOS = :N"),
                 {{"O", compartimentos.join(QStringLiteral(" - ")).left(1000)}, {"N", numos_}});
}

namespace {

// A subassembly is due when its accumulated value reaches the durability less the model's
// INDICEANT: with 5000 and 50, from 4950 on. One with a pending item in a preventive subassembly
// order is excluded, so repeated runs don't duplicate it. The text ends inside the where clause,
// and both users append their own "and".
const char kSubconjuntosDevidos[] =
    "select s.ID_SUBCONJ, s.CODIGO, s.ServicoPreventivo, s.ParametroDurabilidade, t.GrupoServ, "
    "coalesce(s.ParametroDurabilidade, 0) - coalesce(m.INDICEANT, 0) as Durabilidade "
    "from SUBCONJSM s left join TABSER t on t.CODIGO = s.ServicoPreventivo "
    "left join EQUIPSM e on e.PREFIXO = s.EQUIPAMENTO left join Veículo v on v.Veículo = e.Veículo left join MODELOSM m on m.CODIGO = v.MODELO "
    "where coalesce(s.ParametroDurabilidade, 0) > 0 "
    "and coalesce(s.MARCACUM, 0) >= coalesce(s.ParametroDurabilidade, 0) - coalesce(m.INDICEANT, 0) "
    "and not exists (select 1 from ITOSINTERNASM i inner join OSINTERNASM o on o.NUMOS = i.NUMOS where i.SUBCONJUNTO = s.ID_SUBCONJ "
    "and coalesce(i.STATUS, 'P') = 'P' and o.TIPOSV = 'P' and o.SUBTIPO = 'Subconjunto')";

}

// Subassemblies without a preventive service are listed too, so that GerarOSSubconjunto can give
// the reason for each.
std::vector<TGeradorDeOS::TSubconjunto> TOSVond::SubconjuntosDevidos(const QString &prefixo)
{
    std::vector<TSubconjunto> lista;
    for (const Linha &l : Ler(Conexao(), QString::fromUtf8(kSubconjuntosDevidos) + QStringLiteral(" and s.EQUIPAMENTO = :P order by s.CODIGO"),
                              {{"P", prefixo.trimmed()}}))
        lista.push_back({Campo(l, "ID_SUBCONJ").toInt(), Texto(l, "CODIGO")});
    return lista;
}

// Repeats the due condition for the single subassembly, now requiring a service, and makes an
// order with one item. The machine's AcRef and SeqRef aren't changed.
int TOSVond::GerarOSSubconjunto(int idSubconjunto)
{
    db::Connection &c = Conexao();
    // The insertions and the order's number start anew, or the item would be tied to the machine's
    // order generated just before.
    insercoes_ = std::make_unique<Insercoes>(c);
    motivo_.clear();
    codigo_.clear();
    numos_ = 0;
    const QList<Linha> l = Ler(c, QString::fromUtf8(kSubconjuntosDevidos) + QStringLiteral(" and s.ID_SUBCONJ = :I and s.ServicoPreventivo is not null"),
                               {{"I", idSubconjunto}});
    if (l.isEmpty()) {
        motivo_ = QStringLiteral("Não há serviço preventivo cadastrado para o subconjunto %1")
                      .arg(Valor(c, QStringLiteral("select CODIGO from SUBCONJSM where ID_SUBCONJ = :I"), {{"I", idSubconjunto}}).toString().trimmed());
        return 0;
    }
    const Linha &s = l.front();
    prefixo_ = Valor(c, QStringLiteral("select EQUIPAMENTO from SUBCONJSM where ID_SUBCONJ = :I"), {{"I", idSubconjunto}}).toString().trimmed();
    // The vehicle must be on this machine before the reading is taken, since the header stores it
    // as MARCSOLIC.
    veiculo_->SelecionarEquipamento(prefixo_);
    acumulado_ = veiculo_->ObterAcumuladoNaData(QDateTime());
    criarCabecalhoVond(QStringLiteral("Subconjunto"));
    // Comes after the header, which supplies numos_ and the date. HORAS takes the durability less
    // the anticipation, 4950 in the case of 5000 and 50, while the three readings take the full
    // 5000.
    insercoes_->Inserir(QStringLiteral("ITOSINTERNASM"), QStringLiteral("ID_ITOSINTERNA"),
                        {{QStringLiteral("NUMOS"), numos_},
                         {QStringLiteral("GrupoServ"), Campo(s, "GrupoServ")},
                         {QStringLiteral("CODSERVICO"), Campo(s, "ServicoPreventivo")},
                         {QStringLiteral("SUBCONJUNTO"), idSubconjunto},
                         {QStringLiteral("TIPO"), QStringLiteral("P")},
                         {QStringLiteral("HORAS"), Truncado(Campo(s, "Durabilidade").toDouble())},
                         {QStringLiteral("ACUMINT"), Campo(s, "ParametroDurabilidade")},
                         {QStringLiteral("MARCPREV"), Campo(s, "ParametroDurabilidade")},
                         {QStringLiteral("ACUMDISP"), Campo(s, "ParametroDurabilidade")},
                         {QStringLiteral("DATAPREV"), dataSolicitacao_},
                         {QStringLiteral("TIPOITEMOS"), QStringLiteral("1")}});
    return numos_;
}

// Hands over a factory rather than an object, so each window gets its own TOSVond. It must run
// before a window asks for the generator by sequences.
void RegistrarGeracaoPorSequencias()
{
    RegistrarGeradorPorSequencias([](QObject *dono, db::Connection *conexao) -> std::unique_ptr<TGeradorDeOS> {
        return std::make_unique<TOSVond>(dono, conexao);
    });
}
